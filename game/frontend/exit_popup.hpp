#pragma once
// The back key asks before the game quits: a panel over a dark backdrop with yes and no.

#include "engine/core/type_info.hpp"

namespace game {

class ExitPopUp : public eng::Behaviour {
  public:
    eng::ObjectRef ExitPopBg;
    eng::ObjectRef blackTexture;
    eng::ObjectRef playOfMainPage;
    eng::ObjectRef rateOfMainPage;
    /// The object whose audio source plays the click.
    eng::ObjectRef buttonAudioSource;
    std::string buttonClickSound = "click";

    /// Whether the back key may open the panel.
    static inline bool exitcheck = true;

    void start() override;
    void update() override;
    void YesButton();
    void NoButton();

    static void describe(eng::TypeInfo<ExitPopUp>& t) {
        t.field("ExitPopBg", &ExitPopUp::ExitPopBg, eng::required)
            .field("blackTexture", &ExitPopUp::blackTexture, eng::required)
            .field("playOfMainPage", &ExitPopUp::playOfMainPage)
            .field("rateOfMainPage", &ExitPopUp::rateOfMainPage)
            .field("buttonAudioSource", &ExitPopUp::buttonAudioSource, eng::required)
            .field("buttonClickSound", &ExitPopUp::buttonClickSound)
            .method<&ExitPopUp::YesButton>("YesButton")
            .method<&ExitPopUp::NoButton>("NoButton")
            .static_field("exitcheck", &ExitPopUp::exitcheck);
    }

  private:
    void show_panel(bool shown);
    void click();
};

} // namespace game
