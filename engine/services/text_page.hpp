#pragma once
// A page of text shown in the game, for what cannot be shown elsewhere (a page that no
// browser opens): a dialog with the title, the text wrapped on the panel, and an OK button.

#include <string>

namespace eng {

class Dialogs;

/// Opens the page as a dialog named "TextPage": `text` holds its paragraphs, one a line. OK
/// and the back key close it.
void show_text_page(Dialogs& dialogs, const std::string& title, const std::string& text);

} // namespace eng
