#pragma once

// A user's own files below a folder the user chose as the record folder: a
// pictures folder with dated subfolders, notes and pictures beside them, copies
// of recordings, files that hold nothing but a stream header, empty files
// named as a camera's working files, a day folder that is a link to a folder
// of the user's elsewhere. Placed by Place, and afterwards every one must be
// there, byte for byte, under its own name.
#include "TestSupport.h"

#include <simstream/Encoder.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace ZelvioTest {

class UserFiles {
public:
    // folder: the record folder; outside: a folder of the user's that the
    // record folder does not hold; camera: the "<group>_<camera>" of a camera
    // the client knows, so names look like its working files; day: a day
    // folder the client itself may write to.
    UserFiles(std::filesystem::path folder, std::filesystem::path outside, std::string camera, std::string day)
        : m_folder(std::move(folder)), m_outside(std::move(outside)), m_camera(std::move(camera)),
          m_day(std::move(day))
    {
    }

    // A stream of the simulated format: its header, then frames, each
    // stamped from start on (0: frames that carry no time).
    static std::string Stream(time_t start, int frames)
    {
        SimStream::Encoder::Source source;
        source.cameraName = "Own";
        source.info.channel = 1;
        source.start = start;
        SimStream::Encoder encoder(source);
        uint8_t header[SimStream::kHeaderSize];
        encoder.Header(header);
        std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
        std::vector<uint8_t> frame;
        for (int n = 0; n < frames; ++n) {
            encoder.NextFrame(&frame);
            bytes.append(reinterpret_cast<const char*>(frame.data()), frame.size());
        }
        return bytes;
    }

    // The files as they are laid out, relative to the record folder (the
    // linked folder's through the link).
    void Place()
    {
        const std::string jpeg = "\xff\xd8\xff\xe0user picture\xff\xd9";
        const std::string header = Stream(0, 0);
        std::mt19937 random(7);
        std::string noise(4096, '\0');
        for (char& byte : noise)
            byte = char(random());
        const std::string recording = Stream(1767250800, 250);  // 1 January 2026, some ten seconds

        // Pictures in day folders, without a recording beside them.
        std::vector<std::string> days = {m_day};
        for (const char* day : {"20261231", "99999999"}) {
            if (day != m_day)
                days.push_back(day);
        }
        for (const std::string& day : days) {
            for (const char* name : {"IMG_0001.jpg", "holiday_2026.jpg", "scan_7.jpg", "photo.jpg"})
                Add(day + "/" + name, jpeg);
        }
        // A folder named as the client's live recordings are.
        const std::string live = "127.0.0.2_8000_1_7_-1";
        Add(live + "/" + live + "_mine.jpg", jpeg);
        Add(live + "/" + live + "_20990101.jpg", jpeg);
        Add(live + "/" + live + "_20260602080000.mp4", recording);
        // Files that are no video, each with a picture beside it.
        Add(m_day + "/notes_1", "shopping list\n");
        Add(m_day + "/notes_1.jpg", jpeg);
        Add(m_day + "/song_2", noise);
        Add(m_day + "/song_2.jpg", jpeg);
        for (int n = 0; n < 500; ++n) {
            Add(m_day + "/f_" + std::to_string(n), "");
            Add(m_day + "/f_" + std::to_string(n) + ".jpg", jpeg);
        }
        // Nothing but a stream header, of any name, or a header and a part
        // of a frame; empty files and frames without a time named as the
        // camera's working files.
        Add(m_day + "/holiday_1", header);
        Add(m_day + "/partial_5", header + recording.substr(header.size(), 600));
        Add(m_day + "/" + m_camera + "_4242", "");
        Add(m_day + "/" + m_camera + "_4343", header);
        Add(m_day + "/" + m_camera + "_4444", Stream(0, 30));
        // Copies of recordings, one under a name like a finished download's.
        Add(m_day + "/vacation_2", recording);
        Add(m_day + "/" + m_camera + "_20260101070000_20260101070009_99.mp4", recording);
        Add(days.back() + "/" + m_camera + "_5151.jpg", jpeg);

        // A day folder that is a link to the user's own pictures.
        Add("20260101/IMG_0002.jpg", jpeg);
        Add("20260101/photo_3.jpg", jpeg);
        Add("20260101/" + m_camera + "_6161", header);
        std::filesystem::create_directories(m_outside / "Pictures");
        std::filesystem::create_directories(m_folder);
        std::filesystem::create_directory_symlink(m_outside / "Pictures", m_folder / "20260101");

        for (const File& file : m_files) {
            const std::filesystem::path path = Real(file.name);
            std::filesystem::create_directories(path.parent_path());
            WriteFile(path, file.bytes);
        }
    }

    // A file another process writes into while the client starts: empty,
    // named as the camera's working file. Counted with the others once its
    // writer put bytes in it.
    std::filesystem::path Growing() const { return m_folder / m_day / (m_camera + "_4545"); }
    void Grown(const std::string& bytes) { Add(m_day + "/" + m_camera + "_4545", bytes); }

    // Every file that is not as placed, one a line: gone, changed, or no
    // more a file of its own (a link followed, a link replaced); empty when
    // all are there.
    std::string Changed() const
    {
        std::string changed;
        std::error_code error;
        if (!std::filesystem::is_symlink(m_folder / "20260101", error)
            || std::filesystem::read_symlink(m_folder / "20260101", error) != m_outside / "Pictures")
            changed += "20260101: no more the link to the user's folder\n";
        for (const File& file : m_files) {
            const std::filesystem::path path = Real(file.name);
            struct stat info {};
            if (lstat(path.c_str(), &info) != 0)
                changed += file.name + ": gone\n";
            else if (!S_ISREG(info.st_mode))
                changed += file.name + ": no more a file\n";
            else if (ReadFile(path) != file.bytes)
                changed += file.name + ": changed\n";
        }
        return changed;
    }

    // Takes away what Place made (in a folder a test shares with others).
    void Remove() const
    {
        std::error_code error;
        std::filesystem::remove(m_folder / "20260101", error);
        std::filesystem::remove_all(m_outside / "Pictures", error);
        for (const File& file : m_files) {
            const std::filesystem::path path = m_folder / file.name;
            std::filesystem::remove(path, error);
            if (path.parent_path() != m_folder)
                std::filesystem::remove(path.parent_path(), error);
        }
    }

    // The paths of every file, as the client would name them in a row.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const File& file : m_files)
            paths.push_back((m_folder / file.name).string());
        return paths;
    }

private:
    struct File {
        std::string name;
        std::string bytes;
    };

    void Add(const std::string& name, const std::string& bytes) { m_files.push_back({name, bytes}); }

    std::filesystem::path Real(const std::string& name) const
    {
        if (name.rfind("20260101/", 0) == 0)
            return m_outside / "Pictures" / name.substr(9);
        return m_folder / name;
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_outside;
    std::string m_camera;
    std::string m_day;
    std::vector<File> m_files;
};

// Another process that holds a file open from now on and appends its bytes
// to it when told, as a user's program that keeps writing a file would.
class HeldOpenWriter {
public:
    HeldOpenWriter(const std::filesystem::path& path, std::string bytes) : m_bytes(std::move(bytes))
    {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0 || pipe(m_go) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            // Only calls that are safe in the child of a threaded process.
            close(m_go[1]);
            char go = 0;
            while (read(m_go[0], &go, 1) < 0 && errno == EINTR) {
            }
            size_t done = 0;
            while (done < m_bytes.size()) {
                const ssize_t n = write(fd, m_bytes.data() + done, m_bytes.size() - done);
                if (n < 0 && errno != EINTR)
                    _exit(1);
                done += n > 0 ? size_t(n) : 0;
            }
            _exit(0);
        }
        close(fd);
        close(m_go[0]);
    }
    ~HeldOpenWriter()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_go[1] >= 0)
            close(m_go[1]);
    }
    HeldOpenWriter(const HeldOpenWriter&) = delete;
    HeldOpenWriter& operator=(const HeldOpenWriter&) = delete;

    bool Started() const { return m_pid > 0; }
    // Writes the bytes and ends; true when all went into the file it held.
    bool Finish()
    {
        if (m_pid <= 0 || write(m_go[1], "w", 1) != 1)
            return false;
        int status = 0;
        const bool ended = waitpid(m_pid, &status, 0) == m_pid;
        m_pid = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
};

}  // namespace ZelvioTest
