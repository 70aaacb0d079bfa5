#include "app/program.h"

#include "app/forms.h"
#include "app/main_window.h"
#include "ui/dialogs.h"

#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/standard_texts.h"

#include <QApplication>

namespace ionvestra::app {

Program::Program(Options options) : m_workDir(std::move(options.workDir)) {
  QApplication::setFont(designFont());
  applyWindowScaleToStyle();
  // Asked only as a menu is built, so the language flag is read as it
  // stands then; before the flag's window exists the toolkit's English.
  m_standardTexts = std::make_unique<StandardTexts>(
      [this] { return m_form4 != nullptr && !m_form4->eng->value(); });
  QCoreApplication::installTranslator(m_standardTexts.get());
  if (options.messages != nullptr) {
    m_messages = options.messages;
  } else {
    // The buttons follow the language flag as it stands when a box opens
    // (English before the flag's window exists, as the flag starts).
    m_ownSink = std::make_unique<DialogMessageSink>(
        [this] { return m_form4 != nullptr && !m_form4->eng->value(); },
        [this] { return boxOwner(); });
    m_messages = m_ownSink.get();
  }
  setBoxMessages([this](const Bilingual& text) { messages().message(qs(text.pick(english()))); });
  setBoxLanguage([this] { return english(); });
}

Program::~Program() {
  setBoxMessages({});
  setBoxLanguage({});
  QCoreApplication::removeTranslator(m_standardTexts.get());
}

QWidget* Program::boxOwner() const {
  QWidget* const form1 = m_form1.get();
  QWidget* const form2 = m_form2.get();
  QWidget* const form3 = m_form3.get();
  QWidget* const form4 = m_form4.get();
  QWidget* const userForm1 = m_userForm1.get();
  QWidget* const active = QApplication::activeWindow();
  for (QWidget* own : {form1, form3, form4, form2, userForm1})
    if (own != nullptr && own == active && own->isVisible()) return own;
  for (QWidget* own : {form2, form1, form3, form4})
    if (own != nullptr && own->isVisible()) return own;
  return nullptr;
}

void Program::start() {
  form1();
  m_form1->show();
  m_started = true;
}

Form1& Program::form1() {
  if (!m_form1) {
    m_form1 = std::make_unique<Form1>(*this);
    m_form1->load();
  }
  return *m_form1;
}

Form3& Program::form3() {
  if (!m_form3) {
    m_form3 = std::make_unique<Form3>(*this);
    if (m_italianCaptions) m_form3->applyItalianCaptions();
    m_form3->load();
  }
  return *m_form3;
}

Form4& Program::form4() {
  if (!m_form4) {
    m_form4 = std::make_unique<Form4>(*this);
    m_form4->load();
  }
  return *m_form4;
}

Form2& Program::form2() {
  if (!m_form2) {
    m_form2 = std::make_unique<Form2>(*this);
    m_form2->load();
  }
  return *m_form2;
}

UserForm1& Program::userForm1() {
  if (!m_userForm1) {
    m_userForm1 = std::make_unique<UserForm1>(*this);
    m_userForm1->load();
  }
  return *m_userForm1;
}

MainWindow& Program::ownerOfTab(int tab) {
  switch (tab) {
    case 2:
    case 5:
    case 6:
      return form3();
    case 7:
    case 8:
    case 9:
      return form4();
    default:
      return form1();
  }
}

QWidget* Program::window(const QString& name) {
  // A touch by name may go on to any control, so every page is built.
  const auto whole = [](MainWindow& w) {
    w.SSTab1->buildAllPages();
    return &w;
  };
  if (name == QLatin1String("Form1")) return whole(form1());
  if (name == QLatin1String("Form2")) return &form2();
  if (name == QLatin1String("Form3")) return whole(form3());
  if (name == QLatin1String("Form4")) return whole(form4());
  if (name == QLatin1String("UserForm1")) return &userForm1();
  return nullptr;
}

bool Program::isSetUp(const QString& name) const {
  if (name == QLatin1String("Form1")) return m_form1 != nullptr;
  if (name == QLatin1String("Form2")) return m_form2 != nullptr;
  if (name == QLatin1String("Form3")) return m_form3 != nullptr;
  if (name == QLatin1String("Form4")) return m_form4 != nullptr;
  if (name == QLatin1String("UserForm1")) return m_userForm1 != nullptr;
  return false;
}

bool Program::english() { return form4().eng->value(); }

void Program::loadReferenceTables() { m_tables = app::loadReferenceTables(m_workDir); }

void Program::applyItalianCaptions() {
  m_italianCaptions = true;
  if (m_form1) m_form1->applyItalianCaptions();
  if (m_form3) m_form3->applyItalianCaptions();
  form4().applyItalianCaptions();
  form2();
  userForm1();
}

void Program::closeProgram() {
  if (m_closing) return;
  m_closing = true;
  // Form4's unload writes the settings before any window goes; Form4 is
  // always set up by then, since Form1's set-up reads the language flag.
  if (m_form4) m_form4->SaveSettings();
  if (m_form1) m_form1->closeByProgram();
  if (m_form2) m_form2->closeByProgram();
  if (m_form3) m_form3->closeByProgram();
  if (m_form4) m_form4->closeByProgram();
  if (m_userForm1) m_userForm1->closeByProgram();
  QCoreApplication::quit();
}

}  // namespace ionvestra::app
