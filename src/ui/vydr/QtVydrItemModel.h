#pragma once

#include <QStandardItemModel>

// The table of devices found: number, whether added, type, IP, port, serial
// and start time; every cell read-only.
class QtVydrItemModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum Column { ID = 0, BeAdded, DeviceType, IP, Port, SerialNumber, StartTime, ColumnCount };

    explicit QtVydrItemModel(QObject* parent = nullptr);
    ~QtVydrItemModel() override;

    // The header texts, again after a change of language.
    void RetranslateHeaders();
    static int ColumnWidth(int column);
};
