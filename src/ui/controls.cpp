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
#include <QStandardItemModel>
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
#include "ui/boxes.h"

namespace ionvestra::app {

QString controlName(const char* name, int index) {
  QString out = QString::fromUtf8(name);
  if (index >= 0) out += QStringLiteral("(%1)").arg(index);
  return out;
}

namespace {
// Asking for a face the system lacks costs a full font search for every
// size and weight used; choose a present face once instead.
QString presentFamily(const QString& wanted, const QString& fallback) {
  return QFontDatabase::hasFamily(wanted) ? wanted : fallback;
}
}  // namespace

namespace {
QString designFamily() {
  static const QString family =
      presentFamily(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
  return family;
}

QFont sansSerif(qreal points) {
  QFont f(designFamily());
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  return f;
}

// The room a stand-in face's captions need beyond its average width.
constexpr double standInRoom = 1.15;
}  // namespace

QFont designFont() {
  return sansSerif(designPoints(designPointSize));
}

QFont designFixedFont(qreal pointSize) {
  // A Courier-shaped face keeps O round and 0 narrow, so "CO2" never
  // reads "C02"; the sans mono faces (DejaVu Sans Mono, Liberation Mono)
  // draw the two alike at these sizes and serve only where no Courier is.
  static const QString family = presentFamily(
      QStringLiteral("Courier New"),
      presentFamily(QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")));
  QFont f(family);
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSizeF(designPoints(pointSize));
  return f;
}

double twipsPerPixelFor(const QFont& font) {
  // The platform's average is in whole pixels, as the design font's is.
  constexpr double designAverage = 5.0;
  constexpr double designTwipsPerPixel = 15.0;
  const int average = std::max(1, QFontMetrics(font).averageCharWidth());
  const double room = designFamily() == QLatin1String("MS Sans Serif") ? 1.0 : standInRoom;
  return designTwipsPerPixel * designAverage / average / room;
}

namespace {
int fromTwips(double twips, double perPixel) {
  return static_cast<int>(std::lround(twips / perPixel));
}

// The design font's twips per pixel at full size.
double fullTwipsPerPixel() {
  static const double perPixel = twipsPerPixelFor(sansSerif(designPointSize));
  return perPixel;
}

// The width of a line of letters in the design font at `scale` of its
// size, in fractions of a pixel.
double lettersWidthAt(double scale) {
  static const QString letters =
      QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 (),.-");
  return QFontMetricsF(sansSerif(designPointSize * scale)).horizontalAdvance(letters);
}
}  // namespace

double windowScale() {
  static const double scale = [] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1.0;
    // The window's frame and title bar, which are not known before it is
    // shown.
    const QSize frame(16, 40);
    const QSize room = screen->availableGeometry().size() - frame;
    const auto fits = [&room](int percent) {
      const double perPixel = fullTwipsPerPixel() * 100.0 / percent;
      return fromTwips(mainClientWidthTwips, perPixel) <= room.width() &&
             fromTwips(mainClientHeightTwips, perPixel) <= room.height();
    };
    // The largest scale, to a hundredth, at which a main window fits.
    int percent = 100;
    while (percent > 30 && !fits(percent)) --percent;
    return percent / 100.0;
  }();
  return scale;
}

double textScale() {
  static const double scale = [] {
    const double layout = windowScale();
    if (layout >= 1.0) return 1.0;
    // A face comes in whole pixel sizes, so the text takes the largest that
    // runs no wider than the layout shrinks: every caption keeps the room
    // it has at full size, and a little more.
    const double allowed = lettersWidthAt(1.0) * layout;
    int percent = static_cast<int>(std::floor(layout * 100.0 + 1e-9));
    while (percent > 20 && lettersWidthAt(percent / 100.0) > allowed) --percent;
    return percent / 100.0;
  }();
  return scale;
}

qreal designPoints(qreal points) {
  return points * textScale();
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

double twipsPerPixel() {
  static const double factor = fullTwipsPerPixel() / windowScale();
  return factor;
}

int fromTwips(double twips) {
  return fromTwips(twips, twipsPerPixel());
}

int toTwips(int pixels) {
  return static_cast<int>(std::lround(pixels * twipsPerPixel()));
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

// --- TextBox ----------------------------------------------------------------

namespace {
// Where two texts differ: `before` and `after` share their first `at`
// characters and their last ones; between, `removed` characters of
// `before` stand where `after` has `added`.
struct Difference {
  qsizetype at = 0, removed = 0, added = 0;
};
Difference difference(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before.at(head) == after.at(head)) ++head;
  qsizetype tail = 0;
  while (head + tail < shorter &&
         before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
    ++tail;
  return {head, before.size() - head - tail, after.size() - head - tail};
}

// Whether `after` is `before` with one run of characters taken out:
// Backspace, Delete, a cut.
bool removesOnly(const QString& before, const QString& after) {
  const Difference d = difference(before, after);
  return d.removed > 0 && d.added == 0;
}
}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // The line edit tells a user's change (textEdited) before textChanged;
  // what arrives without it was written from code. Edit itself waits for
  // textChanged, so that the change handlers have seen the new text first
  // (a formula box's molar mass is no longer the old formula's): it runs
  // once, after them, as KeyUp does.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_userText = text;
    m_userChange = true;
    m_editing = true;
    m_editTyped = m_typing;
    m_editPasted = !m_typing && !m_restoring && !removesOnly(m_shown, text);
    m_editRead = m_putting;
    m_beforeEdit = m_shown;
    connect(
        this, &QLineEdit::textChanged, this,
        [this] {
          // An Edit handler that undoes its own box (a refusal) runs a
          // change nested in this one; this one is still being taken.
          const bool outer = std::exchange(m_inEdit, true);
          if (onEdit) onEdit();
          m_inEdit = outer;
          m_editing = outer;
        },
        Qt::SingleShotConnection);
  });
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_shown = text;
    if (m_userChange && text == m_userText) {
      m_userChange = false;
      return;
    }
    // A text written from code leaves the caret at its end, and a text
    // longer than the box then shows its tail: "-499.37" read "499.37".
    // Unless the user is at work in the box, it shows its start instead.
    // (A move of the caret would also close the undo step that the
    // user's change and its rewrite share.)
    if (!hasFocus() && !m_editing) setCursorPosition(0);
  });
}

void TextBox::setTextAtEnd(const QString& text) {
  setText(text);
  setCursorPosition(static_cast<int>(this->text().size()));
}

// The line edit keeps its own undo history, which a write from code
// (setText) wipes. The user's change is undone quietly and the new text,
// when there is one, put in as an edit over the whole text, so the history
// holds one step from the text before to it; the quiet steps tell nobody,
// and the one change is then told as a write from code is.
void TextBox::takeBackQuietly(const std::optional<QString>& replacement) {
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    if (isUndoAvailable()) {
      undo();
    } else {
      // A change handler wrote the box from code and took the history.
      setText(m_beforeEdit);
    }
    // A typed comma joins the keys typed before it in one step, and undo
    // goes back to where the typing began: its rewrite joins that step, as
    // the comma did. Any other change goes back to the text it began from,
    // the earlier typing kept as a step of its own, should the line edit
    // have joined the two.
    if (!m_editTyped && text() != m_beforeEdit) {
      selectAll();
      insert(m_beforeEdit);
      separateNextChange();
    }
    if (replacement) replaceDifference(*replacement);
  }
  emit textChanged(text());
}

void TextBox::replaceDifference(const QString& replacement) {
  const Difference d = difference(text(), replacement);
  if (d.removed > 0)
    setSelection(static_cast<int>(d.at), static_cast<int>(d.removed));
  else
    setCursorPosition(static_cast<int>(d.at));
  insert(replacement.mid(d.at, d.added));
}

void TextBox::separateNextChange() {
  // Removing a selection starts a step by itself.
  if (hasSelectedText()) return;
  const QSignalBlocker quiet(this);
  if (text().isEmpty()) {
    // Clears nothing, and closes the step before.
    clear();
    return;
  }
  // A move of the caret closes it too.
  const int at = cursorPosition();
  setCursorPosition(at == 0 ? 1 : 0);
  setCursorPosition(at);
}

void TextBox::replaceEdit(const QString& text) { takeBackQuietly(text); }

void TextBox::takeBackEdit() { takeBackQuietly(std::nullopt); }

int TextBox::textRoom() const {
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
  constexpr int ownBlank = 2;  // the line edit's, on either side
  return r.marginsRemoved(textMargins()).width() - 2 * ownBlank;
}

namespace {
// The text and the caret's pixel after it: past that the box scrolls.
int widthNeeded(const QFont& f, const QString& text) {
  return static_cast<int>(std::lround(QFontMetricsF(f).horizontalAdvance(text))) + 1;
}
}  // namespace

bool TextBox::holdsWhole(const QString& text) const {
  return widthNeeded(font(), text) <= textRoom();
}

int TextBox::widthHolding(const QString& text) const {
  return width() + widthNeeded(font(), text) - textRoom();
}

void TextBox::fitText(const QString& widest) {
  if (holdsWhole(widest)) return;
  const int spare = 2 - static_cast<int>(std::lround(2 * windowScale()));
  if (spare > 0) setTextMargins(-spare, 0, -spare, 0);
  QFont f = font();
  while (widthNeeded(f, widest) > textRoom() && f.pointSizeF() > 2)
    f.setPointSizeF(f.pointSizeF() * 0.95);
  if (f != font()) setFont(f);
}

void TextBox::setTextWhole(const QString& text) {
  // A font with nothing of its own set inherits the page's again, so a
  // short text after a long one is back at the page's size.
  setFont(QFont());
  setText(text);
  fitText(text);
}

void fitPowerBox(TextBox* power) {
  const QFontMetricsF metrics(power->font());
  QChar widest = u'0';
  for (char16_t d = u'1'; d <= u'9'; ++d)
    if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest)) widest = QChar(d);
  const QChar sign = metrics.horizontalAdvance(u'+') >= metrics.horizontalAdvance(u'-') ? u'+' : u'-';
  // Three digits: a pK of -308 writes "+308", one of 324 "-324". The box
  // keeps the font of the mantissa beside it, as a power set smaller
  // reads as another kind of number; where its width cannot hold the
  // text inside its own blank, it grows to the right, away from the "10"
  // it stands after.
  const int holding = power->widthHolding(QString(sign) + widest + widest + widest);
  if (holding > power->width()) power->resize(holding, power->height());
}

namespace {
// The characters a paste may add to a box: its length limit less what
// stays of its text, the selection being replaced.
qsizetype pasteRoom(const QLineEdit& box) {
  return box.maxLength() - (box.text().size() - box.selectedText().size());
}
}  // namespace

bool TextBox::pasteNeedsFitting() const {
  if (isReadOnly() || !inputMask().isEmpty()) return false;
  return QGuiApplication::clipboard()->text().size() > pasteRoom(*this);
}

std::optional<QString> TextBox::incomingAsRead(const QString& incoming, int at, int length) const {
  if (!readsIncoming || isReadOnly()) {
    const qsizetype room = std::max<qsizetype>(maxLength() - (text().size() - length), 0);
    return QString(text()).replace(at, length, incoming.left(room));
  }
  return readsIncoming(text(), incoming, at, length);
}

std::optional<QString> TextBox::editAsRead() const {
  if (m_editRead || !readsIncoming) return text();
  // Come by a way the box does not look at first (the toolkit's own
  // paste called from code): the text it brought is read now.
  const Difference d = difference(m_beforeEdit, text());
  return readsIncoming(m_beforeEdit, text().mid(d.at, d.added), static_cast<int>(d.at),
                       static_cast<int>(d.removed));
}

class InsertionGate final : public QValidator {
 public:
  explicit InsertionGate(TextBox* box) : QValidator(box), m_box(box) {}
  State validate(QString& input, int&) const override {
    return m_box->gateAllows(input) ? Acceptable : Invalid;
  }

 private:
  TextBox* m_box;
};

void TextBox::gateEveryInsertion() {
  if (dynamic_cast<const InsertionGate*>(validator()) == nullptr)
    setValidator(new InsertionGate(this));
}

bool TextBox::gateAllows(const QString& after) const {
  if (!readsIncoming || m_quiet || m_typing || m_restoring || m_putting || after == m_shown)
    return true;
  // A text written from code leaves no undo step: the line edit clears
  // its history first.
  if (!isUndoAvailable()) return true;
  const Difference d = difference(m_shown, after);
  if (d.added == 0) return true;  // a deletion brings nothing in
  // Refused, the line edit undoes the change it has just made and drops
  // it from its history, before anything shows it.
  return readsIncoming(m_shown, after.mid(d.at, d.added), static_cast<int>(d.at),
                       static_cast<int>(d.removed))
      .has_value();
}

void TextBox::pairNextStep(QLineEdit* other, const QString& otherBefore,
                           const QString& otherAfter, const QString& ownBefore,
                           const QString& ownAfter) {
  m_paired = PairedStep{other, otherBefore, otherAfter, ownBefore, ownAfter};
}

bool TextBox::putIncoming(const QString& incoming, int at, int length) {
  if (isReadOnly()) return false;
  const auto whole = incomingAsRead(incoming, at, length);
  if (!whole) return false;
  const QString before = text();
  // The text as it came where the box took it so; else the part of the
  // box's text that its reading changes, or, read as the box's own text,
  // the part it came over again: a paste over the same text is a change
  // still, that what follows a change runs on.
  QString piece = incoming;
  if (QString(before).replace(at, length, incoming) != *whole) {
    const Difference d = difference(before, *whole);
    if (d.removed > 0 || d.added > 0) {
      at = static_cast<int>(d.at);
      length = static_cast<int>(d.removed);
      piece = whole->mid(d.at, d.added);
    } else {
      piece = before.mid(at, length);
    }
  }
  if (piece.isEmpty() && length == 0) return true;  // as the toolkit's paste of nothing
  if (length > 0)
    setSelection(at, length);
  else
    setCursorPosition(at);
  const QScopedValueRollback putting(m_putting, true);
  separateNextChange();
  if (piece.isEmpty())
    del();
  else
    insert(piece);
  // Nor do the keys typed next join it.
  separateNextChange();
  return true;
}

void TextBox::pasteFitting(QClipboard::Mode mode) {
  const QString clip = QGuiApplication::clipboard()->text(mode);
  if (hasSelectedText())
    putIncoming(clip, selectionStart(), static_cast<int>(selectedText().size()));
  else
    putIncoming(clip, cursorPosition(), 0);
}

void TextBox::restore(void (QLineEdit::*step)()) {
  const QScopedValueRollback restoring(m_restoring, true);
  if (!m_paired || !m_paired->other) {
    (this->*step)();
    return;
  }
  // A step that filled the power box beside this one too: the other box
  // follows before this one's change is told, so that what runs on it
  // reads both.
  const QString was = text();
  {
    const QSignalBlocker quiet(this);
    const QScopedValueRollback own(m_quiet, true);
    (this->*step)();
  }
  const QString now = text();
  const PairedStep& p = *m_paired;
  const bool undoing = step == static_cast<void (QLineEdit::*)()>(&QLineEdit::undo);
  const QString otherNow = p.other->text();
  if (undoing && was == p.ownAfter && now == p.ownBefore && otherNow == p.otherAfter)
    p.other->setText(p.otherBefore);
  else if (!undoing && was == p.ownBefore && now == p.ownAfter && otherNow == p.otherBefore)
    p.other->setText(p.otherAfter);
  if (now == was) return;
  emit textEdited(now);
  emit textChanged(now);
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    // Named so from Qt 6.5; before, known by its caption, translated as
    // the menu's own.
    const auto is = [action](const char* name, const char* caption) {
      return action->objectName() == QLatin1String(name) ||
             action->text().section(QLatin1Char('\t'), 0, 0) ==
                 QCoreApplication::translate("QLineEdit", caption);
    };
    std::function<void()> run;
    if (is("edit-paste", "&Paste"))
      run = [this] { pasteFitting(); };
    else if (is("edit-undo", "&Undo"))
      run = [this] { restore(&QLineEdit::undo); };
    else if (is("edit-redo", "&Redo"))
      run = [this] { restore(&QLineEdit::redo); };
    else
      continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, run);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  if (onKeyDown) onKeyDown(e->key(), e->modifiers());
  const QScopedValueRollback typing(
      m_typing, e->text().size() == 1 && e->text().at(0).isPrint() &&
                    !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
  const QScopedValueRollback restoring(
      m_restoring, e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo));
  // Ctrl+Y redoes on every desktop, as Ctrl+Shift+Z does: some bind only
  // the one to the line edit's redo.
  const bool redo = e->matches(QKeySequence::Redo) ||
                    (e->key() == Qt::Key_Y && e->modifiers() == Qt::ControlModifier);
  if (redo || e->matches(QKeySequence::Undo)) {
    if (!isReadOnly()) restore(redo ? &QLineEdit::redo : &QLineEdit::undo);
    e->accept();
    return;
  }
  // Shift+Ctrl+Insert pastes the selection where the desktop has one (the
  // toolkit binds it on X11): read as every paste is, before it goes in.
  if (e->matches(QKeySequence::Paste)) {
    const bool selectionPaste = e->key() == Qt::Key_Insert &&
                                e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                QGuiApplication::clipboard()->supportsSelection();
    if (!isReadOnly()) pasteFitting(selectionPaste ? QClipboard::Selection : QClipboard::Clipboard);
    e->accept();
    return;
  }
  const QString typed = e->text();
  int kept = 0;
  if (onKeyPress && typed.size() == 1 && typed.at(0).isPrint()) {
    const int code = typed.at(0).unicode();
    kept = onKeyPress(code);
    if (kept == 0) {
      e->accept();
      return;
    }
  }
  if (m_typing && !isReadOnly() && !typedKeyTaken(kept != 0 ? QChar(kept) : typed.at(0))) {
    e->accept();
    return;
  }
  if (kept != 0 && kept != typed.at(0).unicode()) {
    QKeyEvent replaced(e->type(), e->key(), e->modifiers(), QString(QChar(kept)),
                       e->isAutoRepeat(), static_cast<ushort>(e->count()));
    QLineEdit::keyPressEvent(&replaced);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

bool TextBox::typedKeyTaken(QChar typed) const {
  if (!takesTyped) return true;
  QString after = text();
  if (hasSelectedText())
    after.replace(selectionStart(), selectedText().size(), typed);
  else if (after.size() < maxLength())
    after.insert(cursorPosition(), typed);
  else
    return true;  // the line edit drops it itself: the box is full
  return takesTyped(after);
}

void TextBox::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  if (onKeyUp && !e->isAutoRepeat()) onKeyUp(e->key(), e->modifiers());
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
  // The middle button pastes the selection where the desktop has one: it
  // is read as any paste is, before it goes in, not after.
  if (e->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    putIncoming(QGuiApplication::clipboard()->text(QClipboard::Selection), cursorPosition(), 0);
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  if (m_clicks.releaseClicks() && onClick) onClick();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) m_clicks.doubleClicked();
  if (onDblClick) onDblClick();
}

void TextBox::dragEnterEvent(QDragEnterEvent* e) {
  m_dragCaret = cursorPosition();
  m_dragSelectionStart = selectionStart();
  m_dragSelectionLength = static_cast<int>(selectedText().size());
  QLineEdit::dragEnterEvent(e);
}

void TextBox::dropEvent(QDropEvent* e) {
  // A drop from elsewhere goes in at its place, over no selection, as a
  // step of its own, as a paste does: the line edit would join it to the
  // typing before, where the caret stood at the drop's place.
  const QString dropped = e->mimeData()->text();
  if (e->source() != this && !dropped.isNull() && !isReadOnly()) {
    if (!putIncoming(dropped, cursorPositionAt(e->position().toPoint()), 0)) {
      if (m_dragSelectionStart >= 0)
        setSelection(m_dragSelectionStart, m_dragSelectionLength);
      else
        setCursorPosition(m_dragCaret);
      e->ignore();
      return;
    }
    e->acceptProposedAction();
    return;
  }
  QLineEdit::dropEvent(e);
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
  const QString committed = e->commitString();
  if (committed.isEmpty() || isReadOnly() || !readsIncoming) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  // An input method's text is read as a paste is, before it goes in:
  // refused, it is dropped with the composition it ends.
  int at = cursorPosition() + e->replacementStart();
  int length = e->replacementLength();
  if (hasSelectedText()) {
    at = selectionStart();
    length = static_cast<int>(selectedText().size());
  }
  const auto whole = incomingAsRead(committed, at, length);
  QInputMethodEvent taken(e->preeditString(), e->attributes());
  if (whole && QString(text()).replace(at, length, committed) == *whole) {
    taken.setCommitString(committed, e->replacementStart(), e->replacementLength());
  } else if (whole) {
    // Read otherwise than it came ("1 234,5" as 1234.5): the commit puts
    // in the part of the text its reading changes, as one change.
    // The line edit takes out the selection first, the caret at its start.
    QString kept = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
      caret = selectionStart();
      kept.remove(caret, selectedText().size());
    }
    const Difference d = difference(kept, *whole);
    taken.setCommitString(whole->mid(d.at, d.added), static_cast<int>(d.at) - caret,
                          static_cast<int>(d.removed));
  }
  const QScopedValueRollback putting(m_putting, whole.has_value());
  QLineEdit::inputMethodEvent(&taken);
  e->accept();
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (onGotFocus) onGotFocus();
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
// between the two halves of a surrogate pair. Grows by doubling, so the
// cost follows the width wanted, not the text's length.
QString prefixReaching(const QString& text, const QFontMetrics& fm, int reach) {
  qsizetype n = std::min(kLongCaption, text.size());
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
  // Installed last, this filter sees the drop-down's clicks first.
  list->viewport()->removeEventFilter(this);
  list->viewport()->installEventFilter(this);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  // Every item is one line of the list's font: the drop-down lays out tens
  // of thousands of them at once so, not item by item.
  if (auto* rows = qobject_cast<QListView*>(list)) rows->setUniformItemSizes(true);
  // The widest item by its text; the text stands inside the delegate's
  // focus margin either side.
  QStringList texts;
  texts.reserve(count());
  for (int i = 0; i < count(); ++i) texts.push_back(itemText(i));
  const int widest = widestText(QFontMetrics(list->font()), texts);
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
  return QComboBox::eventFilter(watched, event);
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
  if (auto* model = qobject_cast<QStandardItemModel*>(this->model())) {
    QList<QStandardItem*> column;
    column.reserve(items.size());
    auto grey = unpickable.begin();
    for (qsizetype i = 0; i < items.size(); ++i) {
      auto* item = new QStandardItem(items[i]);
      if (grey != unpickable.end() && *grey == i) {
        item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        ++grey;
      }
      column.push_back(item);
    }
    model->invisibleRootItem()->insertRows(count(), column);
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
  auto* items = qobject_cast<QStandardItemModel*>(model());
  if (items == nullptr) return;
  if (QStandardItem* item = items->item(index, modelColumn()))
    item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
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

void wireNumberBox(TextBox* box, std::function<void()> followUp) {
  refuseUnreadablePastes(box);
  box->onEdit = [box, followUp = std::move(followUp)] {
    if (!commasToPoints(box)) return;
    if (followUp) followUp();
  };
}

void wireConstantRow(TextBox* mantissa, TextBox* power, TextBox* pK,
                     ConstantRowFollowUps followUps) {
  mantissa->onKeyPress = [](int code) { return filterNumberKey(code, mantissaKeys); };
  power->onKeyPress = [](int code) { return filterNumberKey(code, signedKeys); };
  pK->onKeyPress = [](int code) { return filterNumberKey(code, signedKeys); };
  const auto follow = [&changed = followUps.changed](TextBox* box,
                                                     std::function<void()> conversion) {
    wireNumberBox(box, [changed, conversion = std::move(conversion)] {
      if (changed) changed();
      conversion();
    });
  };
  follow(mantissa, std::move(followUps.mantissa));
  follow(power, std::move(followUps.power));
  follow(pK, std::move(followUps.pK));
  splitPastedPowers(mantissa, power);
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
