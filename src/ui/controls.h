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

#include "ui/number_box.h"
#include "ui/number_gate.h"
#include "ui/number_roles.h"
#include "ui/number_row.h"
#include "ui/window_scale.h"

class QKeyEvent;

namespace ionvestra::app {

// Below a window scale of 1 the style's option and check marks, the list
// arrows and the buttons' margins shrink with the fonts, or they would
// crowd the captions beside them. Nothing happens at scale 1.
void applyWindowScaleToStyle();

// A place and size in twips: left, top, width, height.
struct Twips {
  int left = 0, top = 0, width = 0, height = 0;
  // Edges are rounded, not sizes, so that controls that touch in twips
  // still touch in pixels.
  [[nodiscard]] QRect toPixels() const;
};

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
  // A page or end key in the drop-down; true when it is dealt with.
  bool movePopupCursor(QKeyEvent& key);
  bool m_movingCursor = false;  // the drop-down has the key in hand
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
