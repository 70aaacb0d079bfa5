#include "ui/controls.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "common/key_filter.h"
#include "ui/item_list_model.h"

namespace ionvestra::app {

QString controlName(const char* name, int index) {
  QString out = QString::fromUtf8(name);
  if (index >= 0) out += QStringLiteral("(%1)").arg(index);
  return out;
}


namespace {
class ScaledStyle final : public QProxyStyle {
 public:
  explicit ScaledStyle(double scale) : m_scale(scale) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
      case PM_RadioButtonLabelSpacing:
      case PM_CheckBoxLabelSpacing:
      case PM_ButtonMargin:
      case PM_ButtonIconSize:
      case PM_SmallIconSize:
      case PM_ScrollBarExtent:
      case PM_MenuButtonIndicator:
        return std::max(1, static_cast<int>(std::lround(base * m_scale)));
      default:
        return base;
    }
  }
  // The frame's line stands below its title by the option mark's height or
  // the title's, whichever is taller; the base style reads its own,
  // unshrunk mark, which would push the line down over the first row.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (element == PE_FrameGroupBox && frame != nullptr && box != nullptr &&
        (box->isCheckable() || !box->title().isEmpty())) {
      const int mark = baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget);
      const int title = option->fontMetrics.height();
      const int shrunk = std::max(1, static_cast<int>(std::lround(mark * m_scale)));
      const int lift = std::max(mark, title) - std::max(shrunk, title);
      if (lift > 0) {
        QStyleOptionFrame lifted(*frame);
        lifted.rect.setTop(lifted.rect.top() - lift);
        QProxyStyle::drawPrimitive(element, &lifted, painter, widget);
        return;
      }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  // A closed list's arrow shrinks with its text; the text takes the room.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    const QRect base = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
      return base;
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    const int spare =
        arrow.width() - std::max(1, static_cast<int>(std::lround(arrow.width() * m_scale)));
    if (sub == SC_ComboBoxArrow) return base.adjusted(spare, 0, 0, 0);
    return base.adjusted(0, 0, spare, 0);
  }

 private:
  double m_scale;
};
}  // namespace

void applyWindowScaleToStyle() {
  if (windowScale() >= 1.0) return;
  QApplication::setStyle(new ScaledStyle(windowScale()));
}

QRect Twips::toPixels() const {
  const int x = fromTwips(left);
  const int y = fromTwips(top);
  return {x, y, fromTwips(double(left) + width) - x, fromTwips(double(top) + height) - y};
}

void centreOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize outer = window.frameGeometry().size();
  window.move(std::max(area.x(), area.x() + (area.width() - outer.width()) / 2),
              std::max(area.y(), area.y() + (area.height() - outer.height()) / 2));
}

void centreOver(QWidget& dialog, const QWidget* owner) {
  if (owner == nullptr || !owner->isVisible()) {
    centreOnScreen(dialog);
    return;
  }
  const QRect over = owner->frameGeometry();
  const QScreen* screen = owner->screen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : over;
  QSize outer = dialog.frameGeometry().size();
  // A window not yet shown knows no frame: it takes its owner's.
  if (outer == dialog.size()) outer += over.size() - owner->size();
  QPoint at = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
  // Inside the screen, the top-left corner first: a title bar off the
  // screen could not be taken to move the dialog.
  at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
  dialog.move(at);
}

void placeTwips(QWidget* w, const Twips& where) {
  const QRect px = where.toPixels();
  const int width = where.width < 0 ? w->width() : px.width();
  const int height = where.height < 0 ? w->height() : px.height();
  w->setGeometry(px.x(), px.y(), width, height);
}

Twips twipsOf(const QWidget* w) {
  const QRect g = w->geometry();
  return {toTwips(g.x()), toTwips(g.y()), toTwips(g.width()), toTwips(g.height())};
}

void setForeColour(QWidget* w, const QColor& colour) {
  if (w == nullptr) return;
  const QPalette& now = w->palette();
  if (now.color(QPalette::Text) == colour && now.color(QPalette::WindowText) == colour &&
      now.color(QPalette::ButtonText) == colour)
    return;
  QPalette p = now;
  p.setColor(QPalette::Text, colour);
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::ButtonText, colour);
  w->setPalette(p);
}

void MultiLineBox::mouseReleaseEvent(QMouseEvent* e) {
  QTextEdit::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  if (m_clicks.releaseClicks() && onClick) onClick();
}

void MultiLineBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QTextEdit::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) m_clicks.doubleClicked();
}

void fillAsFrame(QWidget* w) {
  w->setAutoFillBackground(true);
  auto* frame = qobject_cast<QGroupBox*>(w->parentWidget());
  if (frame == nullptr) return;
  // The frame's own shading, drawn over the window's colour, read in its middle.
  constexpr int side = 64;
  QImage shade(side, side, QImage::Format_ARGB32);
  shade.fill(frame->palette().color(QPalette::Window));
  {
    QPainter p(&shade);
    QStyleOptionFrame opt;
    opt.initFrom(frame);
    opt.rect = shade.rect();
    opt.lineWidth = 1;
    frame->style()->drawPrimitive(QStyle::PE_FrameGroupBox, &opt, &p, frame);
  }
  QPalette palette = w->palette();
  palette.setColor(w->backgroundRole(), shade.pixelColor(side / 2, side / 2));
  w->setPalette(palette);
}

// --- Label ------------------------------------------------------------------

namespace {

// Captions up to this many characters are measured and drawn whole.
constexpr qsizetype kLongCaption = 1024;
// Wider than any screen, in pixels.
constexpr int kWiderThanAnyScreen = 16384;

// The first characters of `text`, from the start, that are at least
// `reach` pixels wide (all of it when it is narrower), never ending
// between the two halves of a surrogate pair. Starts from what the
// font's average character says reaches, so that one measure nearly
// always does, and grows by doubling: the cost follows the width wanted,
// not the text's length.
QString prefixReaching(const QString& text, const QFontMetrics& fm, int reach) {
  const qsizetype guess = reach / std::max(1, fm.averageCharWidth()) + 16;
  qsizetype n = std::min(std::max(kLongCaption, guess), text.size());
  while (n < text.size() && fm.horizontalAdvance(text.left(n)) < reach)
    n = std::min(2 * n, text.size());
  if (n < text.size() && text.at(n - 1).isHighSurrogate()) ++n;
  return text.left(n);
}

bool drawnInPart(const QLabel& label) {
  return label.text().size() > kLongCaption && !label.wordWrap() && label.pixmap().isNull() &&
         label.indent() <= 0 && label.frameWidth() == 0 &&
         (label.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft &&
         (label.textFormat() == Qt::PlainText ||
          (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text())));
}

}  // namespace

void Label::setAutoSizeCaption(const QString& caption) {
  setText(caption);
  if (!drawnInPart(*this)) {
    resize(caption.isEmpty() ? 0 : sizeHint().width(), height());
    return;
  }
  const QFontMetrics fm(font());
  const QString shown = prefixReaching(caption, fm, kWiderThanAnyScreen);
  resize(fm.horizontalAdvance(shown) + 2 * margin(), height());
}

void Label::paintEvent(QPaintEvent* e) {
  if (!drawnInPart(*this)) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  const QRect cr = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QString shown =
      prefixReaching(text(), QFontMetrics(font()), e->rect().right() - cr.left() + 1);
  style()->drawItemText(&p, cr, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                        foregroundRole());
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  if (m_clicks.releaseClicks() && onClick && rect().contains(e->position().toPoint())) onClick();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) m_clicks.doubleClicked();
  if (onDblClick) onDblClick();
}

const QPixmap& PaintedPicture::picture() {
  const qreal ratio = devicePixelRatioF();
  if (m_draw && (m_cacheSize != size() || m_cache.devicePixelRatio() != ratio)) {
    m_cache = m_draw(size(), ratio);
    m_cacheSize = size();
  }
  return m_cache;
}

void PaintedPicture::paintEvent(QPaintEvent* e) {
  if (!picture().isNull()) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_cache);
  }
  Label::paintEvent(e);
}

// --- OptionButton -----------------------------------------------------------

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
  // A user's click on an option that is already selected still counts as
  // a Click; a change made by setValue runs the handler itself.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onClick) onClick();
  });
}

void OptionButton::setValue(bool selected) {
  if (selected == isChecked()) return;
  {
    const QSignalBlocker quiet(this);
    setChecked(selected);
  }
  if (selected && onClick) onClick();
}

void OptionButton::mouseReleaseEvent(QMouseEvent* e) {
  QRadioButton::mouseReleaseEvent(e);
  if (onMouseUp) onMouseUp(e->button());
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QCheckBox::stateChanged, this, [this] {
    if (onClick) onClick();
  });
}

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] {
    if (onClick) onClick();
  });
}

// --- ListBox ----------------------------------------------------------------

ListBox::ListBox(QWidget* parent) : QComboBox(parent) {
  // Set while the list is empty, so that no item is selected by it.
  setModel(new ItemListModel(this));
  connect(this, &QComboBox::activated, this, [this] {
    if (onClick) onClick();
  });
  connect(this, &QComboBox::currentIndexChanged, this, [this] { showBeginning(); });
}

void ListBox::showBeginning() {
  if (QLineEdit* edit = lineEdit()) edit->setCursorPosition(0);
}

namespace {

// The widest of `texts` in `metrics`' font. Laying out every text costs
// about a tenth of a second for a list of tens of thousands of items, so
// each is measured by the sum of its characters' advances, which only
// kerning and shaping tell from its laid-out width; the widest few by that
// sum are then laid out, and the wider of the two measures counts.
int widestText(const QFontMetrics& metrics, const QStringList& texts) {
  std::vector<int> advance(std::size_t{1} << 16, -1);
  std::vector<std::pair<int, qsizetype>> sums;
  sums.reserve(static_cast<std::size_t>(texts.size()));
  for (qsizetype i = 0; i < texts.size(); ++i) {
    int sum = 0;
    for (const QChar c : texts[i]) {
      int& a = advance[c.unicode()];
      if (a < 0) a = metrics.horizontalAdvance(c);
      sum += a;
    }
    sums.emplace_back(sum, i);
  }
  constexpr std::size_t laidOut = 32;
  const std::size_t few = std::min(laidOut, sums.size());
  std::partial_sort(sums.begin(), sums.begin() + static_cast<std::ptrdiff_t>(few), sums.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  int widest = 0;
  for (std::size_t k = 0; k < few; ++k)
    widest = std::max({widest, sums[k].first, metrics.horizontalAdvance(texts[sums[k].second])});
  return widest;
}

}  // namespace

void ListBox::showPopup() {
  QAbstractItemView* list = view();
  // Installed last, these filters see the drop-down's clicks and keys first.
  list->viewport()->removeEventFilter(this);
  list->viewport()->installEventFilter(this);
  list->removeEventFilter(this);
  list->installEventFilter(this);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  // Every item is one line of the list's font: the drop-down lays out tens
  // of thousands of them at once so, not item by item.
  if (auto* rows = qobject_cast<QListView*>(list)) rows->setUniformItemSizes(true);
  // The widest item by its text; the text stands inside the delegate's
  // focus margin either side.
  const auto* rows = qobject_cast<const ItemListModel*>(model());
  QStringList texts;
  if (rows == nullptr) {
    texts.reserve(count());
    for (int i = 0; i < count(); ++i) texts.push_back(itemText(i));
  }
  const int widest = widestText(QFontMetrics(list->font()), rows ? rows->texts() : texts);
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  list->setMinimumWidth(widest + margins + scrollBar + 2 * list->frameWidth());
  QComboBox::showPopup();
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
  // The toolkit's drop-down takes a click on an item that cannot be picked
  // as a pick of the item already selected, and runs Click for it again:
  // such a click does nothing here, as on a greyed menu item.
  if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const QModelIndex at = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (at.isValid() && !(at.flags() & Qt::ItemIsEnabled)) return true;
  }
  if (watched == view() && event->type() == QEvent::KeyPress && !m_movingCursor &&
      movePopupCursor(*static_cast<QKeyEvent*>(event)))
    return true;
  return QComboBox::eventFilter(watched, event);
}

// The toolkit's drop-down takes a page key or an end key to the row there
// and, when that row cannot be picked, refuses it and does not move at
// all: with a blank last line in a data file, End in an open list did
// nothing. The ends are the first and the last row that can be picked;
// a page key the toolkit refuses goes on by a page to the nearest row that
// can be picked, onwards, else back.
bool ListBox::movePopupCursor(QKeyEvent& key) {
  if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier) return false;
  QAbstractItemView* list = view();
  const int rows = count();
  const auto pickableRow = [&](int row) {
    return bool(model()->flags(model()->index(row, modelColumn(), rootModelIndex())) &
                Qt::ItemIsEnabled);
  };
  // The nearest row that can be picked from `from` on by `step`, else back.
  const auto nearest = [&](int from, int step) {
    for (const int by : {step, -step})
      for (int row = from; row >= 0 && row < rows; row += by)
        if (pickableRow(row)) return row;
    return -1;
  };
  const int before = list->currentIndex().row();
  int to = -1;
  switch (key.key()) {
    case Qt::Key_Home:
      to = nearest(0, 1);
      break;
    case Qt::Key_End:
      to = nearest(rows - 1, -1);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      {
        const QScopedValueRollback moving(m_movingCursor, true);
        QCoreApplication::sendEvent(list, &key);
      }
      if (list->currentIndex().row() != before || before < 0) return true;
      const int rowHeight = std::max(1, list->sizeHintForRow(before));
      const int page = std::max(1, list->viewport()->height() / rowHeight);
      const int step = key.key() == Qt::Key_PageDown ? 1 : -1;
      to = nearest(std::clamp(before + step * page, 0, rows - 1), step);
      break;
    }
    default:
      return false;
  }
  if (to >= 0 && to != before)
    list->setCurrentIndex(model()->index(to, modelColumn(), rootModelIndex()));
  return true;
}

void ListBox::setListIndex(int index) {
  {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
  }
  if (onClick) onClick();
}

void ListBox::addItemsQuietly(const QStringList& items, std::span<const int> unpickable) {
  const QSignalBlocker quiet(this);
  const int before = currentIndex();
  const QString shown = currentText();  // the first item would replace an edit text
  if (auto* rows = qobject_cast<ItemListModel*>(model())) {
    rows->append(items, unpickable);
  } else {
    const int first = count();
    addItems(items);
    for (const int item : unpickable) setItemUnpickable(first + item);
  }
  setCurrentIndex(before);
  if (isEditable()) setEditText(shown);
  showBeginning();
}

void ListBox::setItemUnpickable(int index) {
  if (auto* rows = qobject_cast<ItemListModel*>(model())) rows->setUnpickable(index);
}

void ListBox::makeEditable() {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // The toolkit's combo box completes a typed text from the items and, on
  // Enter or when the focus leaves the field, selects the item that the
  // text matches and reports it as activated, which is a pick here: the
  // word "Acetic CH3COOH " typed filled the constants of acetic acid.
  setCompleter(nullptr);
  disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

void ListBox::setShownText(const QString& text) {
  const QSignalBlocker quiet(this);
  if (isEditable()) {
    setEditText(text);
    showBeginning();
  } else {
    // The prompt is the list's caption, drawn as a picked item is: greyed,
    // as a placeholder is, it reads as a list that cannot be opened.
    QPalette p = palette();
    p.setColor(QPalette::PlaceholderText, p.color(QPalette::ButtonText));
    setPalette(p);
    setPlaceholderText(text);
    setCurrentIndex(-1);
  }
}

// --- makers -----------------------------------------------------------------

namespace {
template <class W>
W* named(W* w, const char* name, int index, const Twips& where) {
  w->setObjectName(controlName(name, index));
  placeTwips(w, where);
  return w;
}
}  // namespace

TextBox* makeBox(QWidget* parent, const char* name, int index, const Twips& where) {
  return named(new TextBox(parent), name, index, where);
}
TextBox* makeBox(QWidget* parent, const char* name, const Twips& where) {
  return makeBox(parent, name, -1, where);
}
Label* makeLabel(QWidget* parent, const char* name, int index, const QString& caption,
                 const Twips& where) {
  auto* l = named(new Label(parent), name, index, where);
  l->setText(caption);
  return l;
}
Label* makeLabel(QWidget* parent, const char* name, const QString& caption, const Twips& where) {
  return makeLabel(parent, name, -1, caption, where);
}
OptionButton* makeOption(QWidget* parent, const char* name, int index, const QString& caption,
                         const Twips& where) {
  auto* o = named(new OptionButton(parent), name, index, where);
  o->setText(caption);
  return o;
}
OptionButton* makeOption(QWidget* parent, const char* name, const QString& caption,
                         const Twips& where) {
  return makeOption(parent, name, -1, caption, where);
}
CheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, const Twips& where) {
  auto* c = named(new CheckBox(parent), name, -1, where);
  c->setText(caption);
  return c;
}
CommandButton* makeButton(QWidget* parent, const char* name, int index, const QString& caption,
                          const Twips& where) {
  auto* b = named(new CommandButton(parent), name, index, where);
  b->setText(caption);
  return b;
}
CommandButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                          const Twips& where) {
  return makeButton(parent, name, -1, caption, where);
}
ListBox* makeList(QWidget* parent, const char* name, const Twips& where) {
  return named(new ListBox(parent), name, -1, where);
}
Frame* makeFrame(QWidget* parent, const char* name, const QString& caption, const Twips& where) {
  auto* f = named(new Frame(parent), name, -1, where);
  f->setTitle(caption);
  return f;
}
PaintedPicture* makePicture(QWidget* parent, const char* name, int index, PaintedPicture::Draw draw,
                            const Twips& where) {
  return named(new PaintedPicture(parent, std::move(draw)), name, index, where);
}
MultiLineBox* makeHelpBox(QWidget* parent, const char* name, const Twips& where) {
  auto* box = named(new MultiLineBox(parent), name, -1, where);
  box->setReadOnly(true);
  box->hide();
  return box;
}

namespace {
QRect framePart(const QGroupBox* frame, QStyle::SubControl part) {
  QStyleOptionGroupBox opt;
  opt.initFrom(frame);
  opt.text = frame->title();
  opt.lineWidth = 1;
  opt.textAlignment = frame->alignment();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, part, frame);
}
}  // namespace

QRect frameLineRect(const QGroupBox* frame) {
  return framePart(frame, QStyle::SC_GroupBoxFrame);
}
QRect frameTitleRect(const QGroupBox* frame) {
  return framePart(frame, QStyle::SC_GroupBoxLabel);
}

}  // namespace ionvestra::app
