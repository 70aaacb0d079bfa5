#pragma once
// Fills the acid, base and salt lists of the windows from the loaded
// reference tables: a header item, then one item per table row, so that a
// list's selected index is the table row. Appending runs no Click.

#include "tables/reference_tables.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QWidget;

namespace ionvestra::app {

// A table text on screen. The data files are plain text of no declared
// encoding: a file saved as UTF-8 reads as UTF-8, and any other (the
// Windows code page such files were usually written in) byte for byte as
// Latin-1, so an accented name never turns into replacement marks.
[[nodiscard]] QString tableText(const std::string& text);
[[nodiscard]] QStringList tableTexts(const std::vector<std::string>& texts);

// The acid lists of `window` ("Form1": Acidi, selAcido, selAcido2,
// selAcido3; "Form3": selAcido, selAcido2, selAcido3) get "Select Acid"
// and the acids, its base lists (Basi, selBase, selBase2, selBase3;
// selBase, selBase2, selBase3) "Select Base" and the bases. Lists are
// found by name on the window; one that is not there is passed over.
void FillPkLists(QWidget& window, const PkaTable& acids, const PkbTable& bases);
// The same for the lists of the window's names that lie within `area`
// (a page of the window built after the window's lists were filled).
void FillPkLists(const QWidget& window, QWidget& area, const PkaTable& acids,
                 const PkbTable& bases);

// Form4's salt list selSale: "Select Electrolyte" and the salts.
void FillSaltList(QWidget& form4, const PkspTable& salts);

}  // namespace ionvestra::app
