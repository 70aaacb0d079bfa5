// A drop-down is as wide as its widest item, laid out as drawn, whatever
// the mix of wide, narrow, kerned and combining characters.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <random>

#include "ui/controls.h"

namespace {

using ionvestra::app::ListBox;

TEST(ListWidth, TheDropDownHoldsItsWidestItem) {
  const QString pieces[] = {QStringLiteral("W"), QStringLiteral("i"), QStringLiteral("AV"),
                            QStringLiteral("To"), QStringLiteral("l"), QStringLiteral(" "),
                            QStringLiteral("e\u0301"), QStringLiteral("\u00c6"),
                            QStringLiteral("ffi"), QStringLiteral("2")};
  std::mt19937 rng(66);
  for (int round = 0; round < 20; ++round) {
    QWidget form;
    ListBox* list = ionvestra::app::makeList(&form, "list", {0, 0, 2000, 300});
    QStringList items;
    const int n = 1 + static_cast<int>(rng() % 200);
    for (int i = 0; i < n; ++i) {
      QString text;
      const int length = static_cast<int>(rng() % 40);
      for (int k = 0; k < length; ++k) text += pieces[rng() % std::size(pieces)];
      items.push_back(text);
    }
    list->addItemsQuietly(items);
    list->showPopup();
    QAbstractItemView* view = list->view();
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (const QString& text : items) widest = std::max(widest, metrics.horizontalAdvance(text));
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int around = scrollBar + 2 * view->frameWidth();
    EXPECT_GE(view->minimumWidth(), widest + around) << round;
    // Nor much wider: its margins, and what kerning and ligatures save.
    EXPECT_LE(view->minimumWidth(), widest + around + 12 + widest / 8) << round;
    list->hidePopup();
  }
}

}  // namespace
