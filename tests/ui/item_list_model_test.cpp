#include "ui/item_list_model.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QSignalSpy>
#include <QStringList>
#include <array>
#include <vector>

#include "ui/controls.h"

namespace {

using ionvestra::app::ItemListModel;
using ionvestra::app::ListBox;

QStringList textsOf(const QComboBox& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i));
  return texts;
}

// The toolkit's own calls on a list keep working on its rows: adding with
// a user value, inserting before a marked row, removing, a colour set on a
// row; each row's text, value, colour and mark move with it.
TEST(ItemListModel, RowsKeepTheirRolesThroughTheToolkitsCalls) {
  ListBox list;
  ASSERT_NE(qobject_cast<ItemListModel*>(list.model()), nullptr);
  const std::array<int, 1> greyed{1};
  list.addItemsQuietly({"Header", "", "Acetic"}, greyed);
  list.addItem(QStringLiteral("Formic"), 42);
  list.setItemData(2, QColor(128, 128, 128), Qt::ForegroundRole);
  list.insertItem(1, QStringLiteral("Boric"));
  EXPECT_EQ(textsOf(list), (QStringList{"Header", "Boric", "", "Acetic", "Formic"}));
  const auto enabled = [&list](int row) {
    return bool(list.model()->flags(list.model()->index(row, 0)) & Qt::ItemIsEnabled);
  };
  const std::vector<bool> enabledRows{true, true, false, true, true};
  for (int row = 0; row < list.count(); ++row) EXPECT_EQ(enabled(row), enabledRows[row]) << row;
  EXPECT_EQ(list.itemData(3, Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
  EXPECT_FALSE(list.itemData(2, Qt::ForegroundRole).isValid());
  EXPECT_EQ(list.itemData(4).toInt(), 42);
  EXPECT_EQ(list.findText(QStringLiteral("Acetic")), 3);

  list.removeItem(1);
  EXPECT_EQ(textsOf(list), (QStringList{"Header", "", "Acetic", "Formic"}));
  EXPECT_FALSE(enabled(1));
  EXPECT_EQ(list.itemData(2, Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
  EXPECT_EQ(list.itemData(3).toInt(), 42);
  list.setItemText(3, QStringLiteral("Formic HCOOH"));
  EXPECT_EQ(list.itemText(3), "Formic HCOOH");
  list.setItemUnpickable(3);
  EXPECT_FALSE(enabled(3));

  list.clear();
  EXPECT_EQ(list.count(), 0);
  list.addItemsQuietly({"Select Acid", "Acetic"});
  EXPECT_TRUE(enabled(0));
  EXPECT_TRUE(enabled(1));
  EXPECT_FALSE(list.itemData(1, Qt::ForegroundRole).isValid());
}

// Filling picks nothing and reports nothing; picking by index reports the
// index and shows its text, in the field of an editable list too.
TEST(ItemListModel, FillingIsQuietAndPickingShowsTheText) {
  ListBox list;
  list.makeEditable();
  list.setShownText(QStringLiteral("Select Acid"));
  QSignalSpy changes(&list, &QComboBox::currentIndexChanged);
  list.addItemsQuietly({"Select Acid", "Acetic CH3COOH ", "Boric "});
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(list.currentIndex(), -1);
  EXPECT_EQ(list.currentText(), "Select Acid");
  int clicks = 0;
  list.onClick = [&clicks] { ++clicks; };
  list.setListIndex(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.currentText(), "Boric ");
  EXPECT_EQ(list.lineEdit()->text(), "Boric ");
}

}  // namespace
