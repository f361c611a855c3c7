#pragma once

// Folders and files of the build the tests use. Their absolute paths are
// compiled into one source (TestPaths.cpp) only, so every other test file
// compiles the same in any clone and the compiler cache serves it there.
namespace ZelvioTest {

const char* TemplateDatabasePath();  // bin/maintain/ZorIvo.db.benchmark
const char* ArtefactFolder();        // where screenshots are kept
const char* MaintenanceToolPath();
const char* FixtureQmFolder();       // translations built from the fixtures, with "/"
const char* FixturesFolder();        // tests/fixtures of the sources
const char* SourceDemoWorldPath();   // sim/devices.xml of the sources
const char* ModuleChildPath();
const char* ManualPdfPath();         // the user manual the build writes beside the client
const char* ManualSourcesFolder();   // docs/manual of the sources
const char* ManualToolPath();        // the program that writes it
const char* ProgramSourcesFolder();  // src of the sources

}  // namespace ZelvioTest

#define ZELVIO_TEMPLATE_DB (::ZelvioTest::TemplateDatabasePath())
#define ZELVIO_ARTEFACT_DIR (::ZelvioTest::ArtefactFolder())
#define ZELVIO_DBTOOL (::ZelvioTest::MaintenanceToolPath())
#define ZELVIO_TEST_QM_DIR (::ZelvioTest::FixtureQmFolder())
#define ZELVIO_FIXTURE_DIR (::ZelvioTest::FixturesFolder())
#define ZELVIO_FIXTURES_DIR (::ZelvioTest::FixturesFolder())
#define ZELVIO_DEMO_WORLD (::ZelvioTest::SourceDemoWorldPath())
#define ZELVIO_MODULE_CHILD (::ZelvioTest::ModuleChildPath())
#define ZELVIO_MANUAL_PDF (::ZelvioTest::ManualPdfPath())
#define ZELVIO_MANUAL_SOURCES (::ZelvioTest::ManualSourcesFolder())
#define ZELVIO_MANUAL_TOOL (::ZelvioTest::ManualToolPath())
#define ZELVIO_PROGRAM_SOURCES (::ZelvioTest::ProgramSourcesFolder())
