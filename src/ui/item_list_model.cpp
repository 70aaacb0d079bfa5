/*
 * Backs a list with three stores kept in step by row: the texts, one unpickable mark per text, and
 * a sparse map of any other role. data and setData send the display and edit roles to the texts
 * and every other role to the map. flags reads the marks. insertRows and removeRows change all
 * three stores together, moving the map's row keys with shiftRoles. append adds a whole batch in
 * one insertion.
 */
#include "ui/item_list_model.h"

#include <utility>

namespace ionvestra::app {

namespace {
bool isText(int role) {
  return role == Qt::DisplayRole || role == Qt::EditRole;
}
}  // namespace

ItemListModel::ItemListModel(QObject* parent) : QAbstractListModel(parent) {}

// The views ask for the flags of no row at all, often: that is no fault
// to warn of, as checkIndex does.
bool ItemListModel::holds(const QModelIndex& index) const {
  // Every caller below checks its index here first, so m_texts and m_unpickable can then be read
  // by row without a bounds check.
  return index.isValid() && index.model() == this && index.column() == 0 && index.row() >= 0 &&
         index.row() < rowCount();
}

int ItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (!holds(index)) return {};
  if (isText(role)) return m_texts[index.row()];
  const auto roles = m_roles.find(index.row());
  return roles == m_roles.end() ? QVariant() : roles->second.value(role);
}

bool ItemListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!holds(index)) return false;
  if (isText(role)) {
    m_texts[index.row()] = value.toString();
  } else if (value.isValid()) {
    m_roles[index.row()].insert(role, value);
  } else if (const auto roles = m_roles.find(index.row()); roles != m_roles.end()) {
    roles->second.remove(role);
    if (roles->second.isEmpty()) m_roles.erase(roles);
  }
  emit dataChanged(index, index, {role});
  return true;
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const {
  if (!holds(index)) return Qt::NoItemFlags;
  if (m_unpickable[static_cast<std::size_t>(index.row())]) return Qt::ItemNeverHasChildren;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// The roles of the rows from `from` on move with their rows by `by`.
void ItemListModel::shiftRoles(int from, int by) {
  std::map<int, QMap<int, QVariant>> moved;
  // Removing rows 2 and 3 first erases their keys, then shiftRoles(4, -2) moves row 5's roles to
  // key 3. Filling a fresh map means a shifted key never meets an old key that is still in place.
  for (auto& [row, roles] : m_roles) moved.emplace(row < from ? row : row + by, std::move(roles));
  m_roles = std::move(moved);
}

bool ItemListModel::insertRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || row > rowCount() || count < 1) return false;
  beginInsertRows({}, row, row + count - 1);
  m_texts.insert(row, count, QString());
  m_unpickable.insert(m_unpickable.begin() + row, static_cast<std::size_t>(count), false);
  shiftRoles(row, count);
  endInsertRows();
  return true;
}

bool ItemListModel::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
  beginRemoveRows({}, row, row + count - 1);
  m_texts.remove(row, count);
  m_unpickable.erase(m_unpickable.begin() + row, m_unpickable.begin() + row + count);
  m_roles.erase(m_roles.lower_bound(row), m_roles.lower_bound(row + count));
  shiftRoles(row + count, -count);
  endRemoveRows();
  return true;
}

void ItemListModel::append(const QStringList& texts, std::span<const int> unpickable) {
  if (texts.isEmpty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(texts.size()) - 1);
  if (m_texts.isEmpty())
    m_texts = texts;
  else
    m_texts.append(texts);
  m_unpickable.resize(static_cast<std::size_t>(m_texts.size()), false);
  // Indices outside `texts` are skipped. The others are offset by `first`: after 3 existing rows,
  // index 1 marks row 4.
  for (const int i : unpickable)
    if (i >= 0 && i < texts.size()) m_unpickable[static_cast<std::size_t>(first + i)] = true;
  endInsertRows();
}

void ItemListModel::setUnpickable(int row) {
  if (row < 0 || row >= rowCount()) return;
  m_unpickable[static_cast<std::size_t>(row)] = true;
  const QModelIndex at = index(row);
  emit dataChanged(at, at);
}

}  // namespace ionvestra::app
