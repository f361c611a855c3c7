#pragma once

#include <QStandardItem>

// A cell of the IP column: sorts by the address's four numbers, so
// 10.0.0.9 comes before 10.0.0.10.
class CIpStandardItem : public QStandardItem {
public:
    explicit CIpStandardItem(const QString& text);
    ~CIpStandardItem() override;

    bool operator<(const QStandardItem& other) const override;

    // Each of the first four dot-separated numbers as three digits (a part
    // without leading digits counts as 0, a missing part is left out).
    static QString SortKey(const QString& text);
};
