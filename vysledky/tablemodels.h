/*
 * Declares two Qt table models without editing, one row per stored student result and one per
 * question item, plus the custom roles and the tests that mark an item for attention.
 */
#pragma once

#include "classreport.h"

#include <QAbstractTableModel>

#include <vector>

namespace vysledky {

// Roles beside the display: the value tables sort by, and the package a row belongs to.
enum Role { SortRole = Qt::UserRole, PackageRole };

// Joins a package's file name and title into the value rows return under PackageRole, so filtering
// by package compares one string.
QString PackageKey(const std::string& fileName, const std::string& title);

// An item the class should look at: most got it wrong, or the better students did worse on it.
bool IsHardItem(const ItemStatistics& item);
// True only when a discrimination is known and below zero.
bool IsSuspiciousItem(const ItemStatistics& item);

class StudentsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // Column numbers in display order; ColumnCount stays last so it equals the number of columns
    // and sizes the header array.
    enum Column {
        Student,
        Package,
        Title,
        Date,
        Minutes,
        Percent,
        Passed,
        Right,
        Positions,
        Form,
        Flag,
        Warning,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row at once; views must not keep indexes across a call.
    void setRows(std::vector<StudentRow> rows);
    const std::vector<StudentRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QVariant display(const StudentRow& row, int column) const;

    std::vector<StudentRow> rows_;
};

class ItemsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // Answer1 to Answer4 must stay consecutive, since the answer counts are indexed by their
    // distance from Answer1; ColumnCount stays last.
    enum Column {
        Package,
        Form,
        Position,
        Students,
        Right,
        Facility,
        Discrimination,
        Answer1,
        Answer2,
        Answer3,
        Answer4,
        Area,
        Question,
        Note,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<ItemRow> rows);
    const std::vector<ItemRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QVariant display(const ItemRow& row, int column) const;
    QVariant sortValue(const ItemRow& row, int column) const;

    std::vector<ItemRow> rows_;
};

} // namespace vysledky
