#pragma once
// The items of a ListBox. A list read from a data file holds tens of
// thousands of rows; one QStandardItem per row, each allocated and some
// re-flagged, cost over a tenth of a second per list, so the rows are kept
// here as the texts already read, a mark for each row that cannot be
// picked, and whatever else code sets on a row (a colour, a user value).

#include <QAbstractListModel>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <map>
#include <span>
#include <vector>

namespace ionvestra::app {

class ItemListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit ItemListModel(QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  // The display and the edit role are both the row's text, as on a
  // standard item: a list shows the one and an editable list reads the other.
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // A row that cannot be picked is neither enabled nor selectable: the
  // drop-down greys it and the keys and the wheel pass it over.
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
  bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

  // Appends `texts` as rows in one insertion; those at the indices
  // `unpickable` (into `texts`, ascending) cannot be picked.
  void append(const QStringList& texts, std::span<const int> unpickable = {});
  void setUnpickable(int row);
  [[nodiscard]] const QStringList& texts() const { return m_texts; }

 private:
  [[nodiscard]] bool holds(const QModelIndex& index) const;
  void shiftRoles(int from, int by);

  // The texts of a list filled at once share the caller's list, as the
  // eight lists of one table share its texts: filling copies no text.
  QStringList m_texts;
  std::vector<bool> m_unpickable;  // one per text
  // Any role but the text, by row; only the few rows code marks have one.
  std::map<int, QMap<int, QVariant>> m_roles;
};

}  // namespace ionvestra::app
