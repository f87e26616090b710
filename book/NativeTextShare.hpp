#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/text/catalogue.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class UIButton;

// Shares the invitation to the game with its store link. On the desktop there is no share
// sheet: the text goes to the clipboard and a small notice says it was copied (headless,
// the share is recorded). A share under way blocks another until the game is seen to have
// the focus again.
class NativeTextShare : public Component {
public:
    Ref<UIButton> shareButton;
    bool isFocus = true;
    bool isProcessing = false;

    static constexpr const char* kBodyStart = N_("Get the Biryani Game from the link below. \nCheers\n\n");
    // The share's subject and the title of the sheet it is chosen in.
    static constexpr const char* kSubject = N_("Share This App with your Friends :)");
    static constexpr const char* kSheetTitle = N_("Share your high score");

    void awake() override;
    void onDestroy() override;
    void onFocus(bool focused) override { isFocus = focused; }

    void ShareText();
    // The invitation: kBodyStart, then the store page.
    std::string body();
    // Makes a click on the button share the text (once per button).
    void listenTo(UIButton& button);

private:
    Routine ShareTextInAnroid();

    struct Listening {
        Ref<UIButton> button;
        int id;
    };
    std::vector<Listening> listening_;
};

}  // namespace khana
