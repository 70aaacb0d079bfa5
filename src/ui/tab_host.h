#pragma once
// What a tab, a panel or a dialog asks of the running program: the
// language flag, the message boxes, the reference tables and the windows
// it hides or shows. The frame's Program implements it; a tab holds a
// TabHost& rather than the Program itself, so that the tabs never include
// the frame that builds them.

#include "tables/reference_tables.h"
#include "ui/message_sink.h"

#include <QString>

class QWidget;

namespace ionvestra::app {

class Form2;
class UserForm1;

class TabHost {
 public:
  TabHost(const TabHost&) = delete;
  TabHost& operator=(const TabHost&) = delete;

  // The language flag: Form4's option "English" selected.
  [[nodiscard]] virtual bool english() = 0;
  virtual MessageSink& messages() = 0;
  // The shared reference tables: empty until Form4's set-up loads them.
  [[nodiscard]] virtual const ReferenceTables& tables() const = 0;
  // The Balance tab's two dialogs; each is a touch, as below.
  virtual Form2& form2() = 0;
  virtual UserForm1& userForm1() = 0;
  // A window by its name ("Form1" .. "Form4", "UserForm1"); touches it.
  virtual QWidget* window(const QString& name) = 0;
  // Whether the closing chain has begun.
  [[nodiscard]] virtual bool closed() const = 0;

 protected:
  TabHost() = default;
  ~TabHost() = default;
};

}  // namespace ionvestra::app
