#pragma once
// The controls every tab is built from, with the event model the
// calculators are written against:
//  - writing a box's text from code runs its Change handler (textChanged),
//    never its key handlers nor its Edit handler (onEdit), which runs for
//    the user's changes only;
//  - selecting an option or a list item from code (setValue, setListIndex)
//    runs its Click handler at once, nested, like a user's click;
//  - appending items to a list runs nothing;
//  - a double click runs Click once, then DblClick: it arrives as press,
//    release (Click), double click (DblClick), release (nothing).
// Places and sizes are given in twips; twipsPerPixel() says how many make
// a pixel on this screen.

#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <functional>
#include <optional>
#include <span>

namespace ionvestra::app {

// The main windows' client area, the largest window, in twips.
constexpr int mainClientWidthTwips = 9390;
constexpr int mainClientHeightTwips = 5955;

// The layouts were drawn in twips for the design font, whose average
// character is 5 pixels wide at 96 dpi, where a pixel is 15 twips. Any
// other face drawn at the design size is wider or narrower, so a pixel
// here is worth 15 twips times the design average over this font's: the
// windows, frames, boxes and captions then grow with the text together
// and keep their proportions. The stand-in face's captions run longer
// than its average says (capitals, "m", "w"), so the layout gets a
// seventh more room on top, and every caption fits at its own size.
// Measured in device-independent pixels, so a high-density screen
// (device pixel ratio > 1) scales by itself.
[[nodiscard]] double twipsPerPixelFor(const QFont& font);
// The factor for designFont() at full size, over the window scale below
// it, measured once at first use (a QGuiApplication must exist by then).
[[nodiscard]] double twipsPerPixel();

// How large the windows are drawn against the design: 1, or less where
// the screen's available area cannot hold a main window (a small screen,
// or a large scale factor), the layout and every font shrunk together.
// Chosen once, at first use.
[[nodiscard]] double windowScale();
// How large the text is drawn against the design: the window scale, or a
// little less where the face has no size between.
[[nodiscard]] double textScale();
// A design point size at the text scale.
[[nodiscard]] qreal designPoints(qreal points);
// Below a window scale of 1 the style's option and check marks, the list
// arrows and the buttons' margins shrink with the fonts, or they would
// crowd the captions beside them. Nothing happens at scale 1.
void applyWindowScaleToStyle();

[[nodiscard]] int fromTwips(double twips);
[[nodiscard]] int toTwips(int pixels);

// A place and size in twips: left, top, width, height.
struct Twips {
  int left = 0, top = 0, width = 0, height = 0;
  // Edges are rounded, not sizes, so that controls that touch in twips
  // still touch in pixels.
  [[nodiscard]] QRect toPixels() const;
};

// The captions' size in the design, in points.
inline constexpr double designPointSize = 8.25;

// The font the windows were laid out for: MS Sans Serif 8.25 point, or
// DejaVu Sans where it is missing (any Debian desktop). Every place and
// size in twips assumes it, so the program sets it for all its widgets.
[[nodiscard]] QFont designFont();
// The fixed-pitch face of the formula lines: Courier New, or where it is
// missing (any Debian desktop) its URW copy Nimbus Mono PS
// (fonts-urw-base35), whose O and 0 differ at a glance; DejaVu Sans Mono
// where neither is installed.
[[nodiscard]] QFont designFixedFont(qreal pointSize);

// Centres a top-level window in the screen's available area by its outer
// size, keeping its top-left corner inside.
void centreOnScreen(QWidget& window);
// Centres a dialog over the window it belongs to by their outer sizes,
// kept inside the available area of that window's screen; on the screen
// where there is no such window or it is hidden.
void centreOver(QWidget& dialog, const QWidget* owner);

// "perc2(1)" for element 1 of the array perc2; the bare name for index < 0.
[[nodiscard]] QString controlName(const char* name, int index = -1);

// Places a widget in twips (left/top/width/height); negative width or
// height keeps the current one.
void placeTwips(QWidget* w, const Twips& where);
// A picture that covers another at its place fills its background with the
// colour its frame shows inside (a frame is shaded a little darker than
// the window), so it leaves no paler patch.
void fillAsFrame(QWidget* w);
// The widget's place in twips, as read back from pixels.
[[nodiscard]] Twips twipsOf(const QWidget* w);
// A control's ForeColor: the colour of its text, whatever kind of control
// draws it (a box's text, a label's or an option's caption). Only a colour
// that changes is written: a new palette makes a line edit lay out and
// draw its whole text again, which on boxes holding tens of thousands of
// characters costs a press 100 ms and more.
void setForeColour(QWidget* w, const QColor& colour);

// Remembers that a double click has come, so that the release ending it
// runs no second Click.
class ClickAfterDoubleClick {
 public:
  void doubleClicked() { m_swallowRelease = true; }
  // True when this release is a click's own (not a double click's second).
  [[nodiscard]] bool releaseClicks() {
    const bool clicks = !m_swallowRelease;
    m_swallowRelease = false;
    return clicks;
  }

 private:
  bool m_swallowRelease = false;
};

// Text box. KeyPress gets the typed character's code and returns it,
// another code to replace it, or 0 to drop the key.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  std::function<int(int)> onKeyPress;
  std::function<void(int key, Qt::KeyboardModifiers)> onKeyUp;
  std::function<void(int key, Qt::KeyboardModifiers)> onKeyDown;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onGotFocus;
  // Runs once for every change the user makes to the text: a typed key, a
  // paste by keys or by the context menu, a drop, a cut, Delete or
  // Backspace over a selection, an undo. A paste or a drop releases no key
  // in the box, so what follows a change cannot wait for KeyUp. A text
  // written from code runs nothing here: a handler that rewrites its own
  // box, or a neighbour, does not set itself off again. Edit runs after
  // the box's Change handlers, as KeyUp does.
  std::function<void()> onEdit;
  // Text set from code, caret to the end. Any other text set from code
  // puts the caret at its start, so that a box not being typed in shows
  // the sign and the first digits of what it holds.
  void setTextAtEnd(const QString& text);
  // Shows a text as wide as `widest` whole where the box, placed, is too
  // narrow for it: on a window shrunk to fit a small screen the line
  // edit's own blank of 2 pixels on either side does not shrink with the
  // box, so it shrinks here first, then the font as little as needed.
  void fitText(const QString& widest);
  // Writes a result that must read whole where the box has no room for
  // all its digits (a titrant volume of 0.00333333 mL): at the page's
  // font where it fits, else at the largest smaller one that holds it.
  void setTextWhole(const QString& text);
  // The width a text has inside the box: its contents less the line
  // edit's own blank of 2 pixels on either side.
  [[nodiscard]] int textRoom() const;
  // Whether a text, and the caret after it, fit inside the box at its
  // font: past that the box scrolls.
  [[nodiscard]] bool holdsWhole(const QString& text) const;
  // The width at which the box holds a text whole at its font.
  [[nodiscard]] int widthHolding(const QString& text) const;
  // True while a change the user made is being taken: from the moment
  // the line edit tells it until its Edit handler has run.
  [[nodiscard]] bool editing() const { return m_editing; }
  // True while that Edit handler runs.
  [[nodiscard]] bool inEdit() const { return m_inEdit; }
  // While editing(): the change is a character typed in the box (not a
  // paste by keys, a drop, an undo).
  [[nodiscard]] bool editTyped() const { return m_editTyped; }
  // While editing(): the change brought text from elsewhere, a paste or a
  // drop; not a typed key, an undo or a redo, nor a deletion.
  [[nodiscard]] bool editPasted() const { return m_editPasted; }
  // Asked before a text from elsewhere goes in (a paste by keys, by the
  // menu or by the middle button, a drop, an input method's text), with
  // the box's text before it and the place it goes to: the whole text the
  // box is to hold with it, or nullopt to refuse it, and the box, its
  // caret, its selection and its undo and redo history stay as they were,
  // as if it had never come. Unset, every text goes in as it came.
  std::function<std::optional<QString>(const QString& before, const QString& incoming, int at,
                                       int length)>
      readsIncoming;
  // Asked before a typed character goes in, with the whole text the box
  // would then hold: false drops the key, and the box's text, caret,
  // selection and undo and redo history stay as they were. Asked after the
  // key filter, with the character it leaves. Unset, every key goes in.
  std::function<bool(const QString& after)> takesTyped;
  // Makes readsIncoming the gate of every change that brings text into
  // the box by a way it does not look at first (the line edit's own paste
  // or insert called from code): the line edit's validation, where every
  // edit meets, refuses what readsIncoming refuses, and the line edit
  // takes the change back before it is shown. Deletions, undo and redo
  // pass; a typed key is asked of takesTyped before the line edit has it,
  // as a refusal here would cost the box its redo history.
  void gateEveryInsertion();
  // The next step put in this box (a paste) changed `other` from
  // `otherBefore` to `otherAfter` while this box went from `ownBefore` to
  // `ownAfter`: undone or redone here, it takes `other` with it.
  void pairNextStep(QLineEdit* other, const QString& otherBefore, const QString& otherAfter,
                    const QString& ownBefore, const QString& ownAfter);
  // While editing() a change that brought text (editPasted()): the box's
  // text as readsIncoming takes it with that text, or nullopt where it
  // refuses it. A text that came by a way the box checks on its way in
  // was taken so already, and the box's text is given as it is.
  [[nodiscard]] std::optional<QString> editAsRead() const;
  // While editing(): `text` takes the place of the user's change, as part
  // of it, so that one undo takes both back to the text before and one
  // redo brings `text` again. The box then holds `text` as a text written
  // from code: its Change handlers run, its Edit and key handlers do not.
  void replaceEdit(const QString& text);
  // While editing(): the user's change is taken back, the box holds the
  // text it had just before it, as a text written from code.
  void takeBackEdit();
  // Pastes as the box's own Paste does (Ctrl+V, Shift+Insert, Ctrl+Shift+
  // Insert and the edit menu come here), as an undo step of its own, the
  // text as readsIncoming takes it. A box that does not read its pastes
  // cuts one longer than the room left in it to that room: handed whole
  // to the toolkit, whose line edit cuts it again for every character it
  // keeps, 100 kB cost tens of milliseconds. A paste that readsIncoming
  // refuses changes nothing.
  void pasteFitting(QClipboard::Mode mode = QClipboard::Clipboard);
  [[nodiscard]] bool pasteNeedsFitting() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  ClickAfterDoubleClick m_clicks;
  QString m_userText;
  bool m_userChange = false;
  bool m_editing = false;
  bool m_inEdit = false;
  bool m_typing = false;     // a printable key is being taken
  bool m_restoring = false;  // an undo or a redo is being taken
  bool m_editTyped = false;  // the change being taken came by one
  bool m_editPasted = false;
  QString m_shown;       // the text as the last change left it
  QString m_beforeEdit;  // the text the user's change began from

  // The user's change undone without a word, `replacement` put in its
  // place when given, and the box's text then told as a write from code.
  void takeBackQuietly(const std::optional<QString>& replacement);
  // The next change to the text starts an undo step of its own, as the
  // toolkit's own paste does: an insertion from code would join the keys
  // typed before it, or a deletion of a selection.
  void separateNextChange();
  // `replacement` put in by one edit over the part of the text that
  // differs from it, so that an undo leaves the caret and any selection
  // where the user's own change left them, not a selection of the whole.
  void replaceDifference(const QString& replacement);
  // `incoming` as readsIncoming takes it, put at `at` over `length`
  // characters; nullopt where it is refused.
  [[nodiscard]] std::optional<QString> incomingAsRead(const QString& incoming, int at,
                                                      int length) const;
  // A text from elsewhere put in at `at` over `length` characters, as
  // readsIncoming takes it and cut to the room the box has, as an undo
  // step of its own; nothing where it is refused. Whether it was taken.
  bool putIncoming(const QString& incoming, int at, int length);
  bool m_putting = false;   // putIncoming is putting a text in
  bool m_quiet = false;     // the box puts back or rewrites its own text
  // Whether the line edit may take `after` in place of the text shown
  // (gateEveryInsertion).
  [[nodiscard]] bool gateAllows(const QString& after) const;
  // Whether a typed character, as the key filter leaves it, may go in where
  // the caret or the selection is (takesTyped).
  [[nodiscard]] bool typedKeyTaken(QChar typed) const;
  friend class InsertionGate;
  struct PairedStep {
    QPointer<QLineEdit> other;
    QString otherBefore, otherAfter, ownBefore, ownAfter;
  };
  std::optional<PairedStep> m_paired;
  // The caret and selection a drag found: the line edit moves the caret
  // under the mouse, and a refused drop puts them back.
  int m_dragCaret = 0, m_dragSelectionStart = -1, m_dragSelectionLength = 0;
  bool m_editRead = false;  // the change being taken came through putIncoming
  // An undo or a redo, told apart from a paste.
  void restore(void (QLineEdit::*step)());
};

// A constant row's power box shows any power of up to four characters
// ("+03", "-12", "+308") whole, at the font of its mantissa (the page's):
// a box too narrow for them is widened to the right (a caption whose gap
// holds it then makes room: SpacedCaption::clearBox). Called once the box
// is placed.
void fitPowerBox(TextBox* power);

// What a constant row's boxes run on a change: the tab's conversion from
// the changed box to the row's other two, and `changed`, when given, first
// for a change to any of the three.
struct ConstantRowFollowUps {
  std::function<void()> changed = {};
  std::function<void()> mantissa;
  std::function<void()> power;
  std::function<void()> pK;
};

// Wires a box that takes a number to every change the user makes (see
// onEdit): its commas are made points in one write, as part of the user's
// change (commasToPoints), then `followUp`, when given, runs: what a key
// release in the box runs (its conversions, its stored value). A paste, a
// drop or an undo releases no key in the box, and a pasted comma passes
// no key filter; wired so, the box is read as the same text typed key by
// key. A text from elsewhere is read as a person reads it before it goes
// in, and one with no trustworthy reading refused there
// (refuseUnreadablePastes), or taken back to the text just before it
// where it came by a way the box does not look at first; `followUp` then
// does not run. The box's key handlers stay as they are: a key release
// runs `followUp` once more, to no effect.
void wireNumberBox(TextBox* box, std::function<void()> followUp = {});

// Wires a constant row the same way on every tab. The key filters: the
// mantissa takes digits and a point (a constant is never negative), the
// power of ten and the pK a sign as well. The follow-ups run once for
// every change the user makes to a box (see onEdit), after every comma of
// that box has become a point in one write (only pasted text can hold a
// comma: the filters turn a typed one into a point), so that what the row
// shows is what Calculate computes with, however the text arrived. A
// number pasted into the mantissa with its power of ten fills the power
// box too (splitPastedPowers).
void wireConstantRow(TextBox* mantissa, TextBox* power, TextBox* pK,
                     ConstantRowFollowUps followUps);

// Multi-line text box (help panels).
class MultiLineBox : public QTextEdit {
  Q_OBJECT
 public:
  using QTextEdit::QTextEdit;
  std::function<void()> onClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  ClickAfterDoubleClick m_clicks;
};

// Label or picture: Click and DblClick; MouseUp passes the button.
class Label : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  // Caption with the width following it (the design's auto-sized labels).
  // A caption wider than any screen (a pasted formula of thousands of
  // characters) is measured only until it is that wide: beyond that no
  // width can change what shows.
  void setAutoSizeCaption(const QString& caption);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  // A long one-line caption is drawn only as far as the part being
  // painted reaches: laid out whole, it would be shaped in full at every
  // repaint, its own or that of a neighbour lying over it.
  void paintEvent(QPaintEvent* e) override;

 private:
  ClickAfterDoubleClick m_clicks;
};

// A picture drawn in code the first time it is shown, at its own size, so
// that pictures on pages the user never opens cost nothing at start-up.
// It is drawn at the screen's pixel ratio (drawn again should that
// change): a 100 % picture stretched to 150 % or 200 % would blur beside
// the sharp widgets around it.
class PaintedPicture : public Label {
  Q_OBJECT
 public:
  // Draws the picture at `size` (logical pixels), `pixelRatio` device
  // pixels to each: start from blankPicture (pictures.h).
  using Draw = std::function<QPixmap(QSize size, qreal pixelRatio)>;
  PaintedPicture(QWidget* parent, Draw draw) : Label(parent), m_draw(std::move(draw)) {}
  // The picture as shown, drawn now if it has not been yet.
  const QPixmap& picture();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Draw m_draw;
  QPixmap m_cache;
  QSize m_cacheSize;  // the size it was drawn for (at 125 % its pixels are rounded up)
};

// Option button of a group in which exactly one is selected.
class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit OptionButton(QWidget* parent = nullptr);
  // Runs when the option becomes selected, by the user or by setValue.
  std::function<void()> onClick;
  std::function<void(Qt::MouseButton)> onMouseUp;
  // Selecting from code runs Click at once; selecting the selected option
  // runs nothing.
  void setValue(bool selected);
  [[nodiscard]] bool value() const { return isChecked(); }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr);
  // Runs whenever the box is ticked or cleared, by the user or from code.
  std::function<void()> onClick;
};

class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CommandButton(QWidget* parent = nullptr);
  std::function<void()> onClick;
};

// Combo box. Click runs when the user picks an item or code sets the
// selected index; filling runs nothing.
class ListBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);
  std::function<void()> onClick;
  void setListIndex(int index);
  [[nodiscard]] int listIndex() const { return currentIndex(); }
  // Appends items without running Click and without selecting any; those
  // at the indices `unpickable` (into `items`, ascending) greyed as
  // setItemUnpickable greys them. One insertion of the whole list: tens of
  // thousands of items put in or greyed one by one cost seconds.
  void addItemsQuietly(const QStringList& items, std::span<const int> unpickable = {});
  // Item `index` stays in its place, greyed, but cannot be picked: neither
  // a click in the drop-down nor the arrow keys or the wheel select it.
  void setItemUnpickable(int index);
  // Gives the list an edit field, as a drop-down combo box has: the user
  // may type in it, but a typed text picks nothing and runs nothing, even
  // one that matches an item; only picking an item runs Click.
  void makeEditable();
  // The edit field's text of an editable list, or the caption shown.
  void setShownText(const QString& text);
  // The drop-down is as wide as the longest item.
  void showPopup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // An editable list shows the beginning of its text, not the end.
  void showBeginning();
};

class Frame : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;
};

// Where the style draws a frame's line (`title` false) or its title, in
// the frame's own coordinates: what the layout checks and a title's room
// are measured against.
QRect frameLineRect(const QGroupBox* frame);
QRect frameTitleRect(const QGroupBox* frame);

// Makers: create the control on `parent`, name it (indexed when index >= 0)
// and place it in twips.
TextBox* makeBox(QWidget* parent, const char* name, int index, const Twips& where);
TextBox* makeBox(QWidget* parent, const char* name, const Twips& where);
Label* makeLabel(QWidget* parent, const char* name, int index, const QString& caption,
                 const Twips& where);
Label* makeLabel(QWidget* parent, const char* name, const QString& caption, const Twips& where);
OptionButton* makeOption(QWidget* parent, const char* name, int index, const QString& caption,
                         const Twips& where);
OptionButton* makeOption(QWidget* parent, const char* name, const QString& caption,
                         const Twips& where);
CheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, const Twips& where);
CommandButton* makeButton(QWidget* parent, const char* name, int index, const QString& caption,
                          const Twips& where);
CommandButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                          const Twips& where);
ListBox* makeList(QWidget* parent, const char* name, const Twips& where);
Frame* makeFrame(QWidget* parent, const char* name, const QString& caption, const Twips& where);
PaintedPicture* makePicture(QWidget* parent, const char* name, int index, PaintedPicture::Draw draw,
                            const Twips& where);
MultiLineBox* makeHelpBox(QWidget* parent, const char* name, const Twips& where);

}  // namespace ionvestra::app
