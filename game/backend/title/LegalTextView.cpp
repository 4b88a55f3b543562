/*
 * Shows a long text in a scroll view as a row of text objects, each holding one piece. Add makes
 * the view, sets its font and calls Fill, which puts the first piece into the view's own text and
 * the others into copies of it.
 */
#include "game/backend/title/LegalTextView.h"

#include "game/backend/title/LongText.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/DialogSmallInnerScrollView.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

#include <vector>

namespace game {

DialogSmallInnerScrollView* LegalTextView::Add(DialogManager& dialog, const std::string& text) {
    engine::GameObject* object = dialog.AddScrollView(dialog.ImgDialogBase(), kTemplate);
    DialogSmallInnerScrollView* view = object ? object->GetComponent<DialogSmallInnerScrollView>() : nullptr;
    if (!view) {
        engine::Log::Error("the legal text's scroll view could not be made");
        return nullptr;
    }
    // The font has to be set before Fill, because the further pieces are clones of this text and
    // take its font over.
    if (engine::Text* body = view->TextView()) {
        body->SetFont(CommonManager::kScrollTextFont);
    }
    Fill(*view, text);
    return view;
}

void LegalTextView::Fill(DialogSmallInnerScrollView& view, const std::string& text) {
    const std::vector<std::string> pieces = LongText::Split(text);
    // Reading front relies on Split returning at least one piece, even for an empty text.
    view.SetText(pieces.front());
    engine::Text* first = view.TextView();
    engine::GameObject* content = view.Content();
    if (!first || !content) {
        return;
    }
    // Three pieces make two clones, added under the content in reading order.
    for (size_t i = 1; i < pieces.size(); ++i) {
        engine::GameObject* copy = engine::Templates::Clone(*first->GetGameObject(), content);
        engine::Text* copyText = copy ? copy->GetComponent<engine::Text>() : nullptr;
        if (!copyText) {
            engine::Log::Error("a piece of the legal text could not be shown");
            // Stops at the first failed copy, so the text shown ends early instead of having a gap
            // in the middle.
            return;
        }
        copyText->SetText(pieces[i]);
    }
}

} // namespace game
