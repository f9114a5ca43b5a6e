#include "page_view.h"

#include "file_error_words.h"

#include "sapwick/files/file_problem.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/code_page.h"
#include "sapwick/workflow/size_text.h"

namespace sapwick {

namespace {

// The heading above a document: "До обработки: 3,6 КБ", and that only its beginning is shown.
std::string Heading(const UiStrings& s, const std::string& label, std::string_view text) {
    std::string heading = label + " " + SizeText(s, text.size());
    if (PageViewPart(text).size() < text.size()) heading += " " + s.PageViewBeginningOnly;
    return heading;
}

}  // namespace

std::string_view PageViewPart(std::string_view text) {
    if (text.size() <= kPageViewLimit) return text;
    const std::size_t tag = text.rfind('<', kPageViewLimit);
    return text.substr(0, tag == std::string_view::npos || tag == 0 ? kPageViewLimit : tag);
}

void ShowResultAsPage(Application& app) {
    const AppState& state = app.state;
    const UiStrings& s = app.strings;
    // The original is not kept while its result is: it is read again for as long as it is shown.
    const TextRead original = ReadTextDocument(state.OpenedPath);
    if (original.error) {
        app.window.ShowMessage(ProblemNotice(s.MsgCannotRead, {ProblemIn(s, *original.error)}));
        return;
    }
    PageView view;
    view.caption = s.PageViewCaption + " — " + state.OpenedPath.filename().string();
    view.beforeHeading = Heading(s, s.LabelBefore, original.text);
    view.afterHeading = Heading(s, s.LabelAfter, state.DocumentText);
    view.original = PageViewPart(original.text);
    view.originalCharset = DocumentCharset(original.text);
    view.result = PageViewPart(state.DocumentText);
    view.resultCharset = DocumentCharset(state.DocumentText);
    view.folder = state.OpenedPath.parent_path();
    app.window.ShowPageView(view);
}

}  // namespace sapwick
