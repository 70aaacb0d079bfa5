/*
 * Fills the acid, base and salt lists of the windows from the reference tables, turning each
 * table's list texts into screen text and recording which items are blank. append finds each named
 * list on a window and adds the items without running the list's change handlers, through
 * ListBox's quiet add where the list is one, else under a signal blocker.
 */
#include "ui/reference_lists.h"

#include "ui/controls.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace ionvestra::app {

namespace {

// The items of a table's list: the header, then every row, a blank line's
// blank item too, so that an item's index stays its row; but a blank line
// holds nothing to pick, and its item cannot be picked.
struct ListItems {
  QStringList texts;
  // Indices of items that stand for blank lines, passed to ListBox so they cannot be picked.
  std::vector<int> blank;
};

void append(QWidget& window, std::initializer_list<const char*> names, const ListItems& items) {
  for (const char* name : names) {
    auto* list = window.findChild<QComboBox*>(QString::fromLatin1(name));
    // A name absent from the window is skipped, so one name set serves windows that lack some
    // lists.
    if (list == nullptr) continue;
    if (auto* own = qobject_cast<ListBox*>(list)) {
      own->addItemsQuietly(items.texts, items.blank);
    } else {
      // A plain combo box gets all items with its signals blocked, so adding them triggers no
      // selection handlers; it cannot mark blank items.
      const QSignalBlocker quiet(list);
      list->addItems(items.texts);
    }
  }
}

}  // namespace

QString tableText(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  // With a stateless decoder, any invalid UTF-8 sequence sets the error flag; then the whole text
  // is reread byte for byte as Latin-1, never a mix of the two.
  if (!utf8.hasError()) return decoded;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList tableTexts(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const auto& t : texts) list.push_back(tableText(t));
  return list;
}

void FillPkLists(QWidget& window, const PkaTable& acids, const PkbTable& bases) {
  // The window itself is the search area, so every list anywhere on it is filled.
  FillPkLists(window, window, acids, bases);
}

void FillPkLists(const QWidget& window, QWidget& area, const PkaTable& acids,
                 const PkbTable& bases) {
  const ListItems acidItems{tableTexts(acidListItems(acids)), blankListItems(acids)};
  const ListItems baseItems{tableTexts(baseListItems(bases)), blankListItems(bases)};
  // Which names are filled depends on the window's object name; any other window gets nothing.
  if (window.objectName() == QLatin1String("Form1")) {
    append(area, {"Acidi", "selAcido", "selAcido2", "selAcido3"}, acidItems);
    append(area, {"Basi", "selBase", "selBase2", "selBase3"}, baseItems);
  } else if (window.objectName() == QLatin1String("Form3")) {
    append(area, {"selAcido", "selAcido2", "selAcido3"}, acidItems);
    append(area, {"selBase", "selBase2", "selBase3"}, baseItems);
  }
}

void FillSaltList(QWidget& form4, const PkspTable& salts) {
  // Only Form4's one salt list, with the salts' blank items marked as for the acid and base lists.
  append(form4, {"selSale"}, {tableTexts(saltListItems(salts)), blankListItems(salts)});
}

}  // namespace ionvestra::app
