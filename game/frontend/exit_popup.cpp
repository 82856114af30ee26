/*
 * Turns the back key into a quit question. The key opens the panel only while the PolicyOff
 * preference is 100 and the static exitcheck is set, which the main menu clears during its privacy
 * notice. No, or the key again, closes the panel; Yes quits.
 */
#include "game/frontend/exit_popup.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/input/input.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void ExitPopUp::show_panel(bool shown) {
    (*ExitPopBg).set_active(shown);
    (*blackTexture).set_active(shown);
    if (eng::GameObject* play = playOfMainPage.get()) play->set_active(!shown);
    if (eng::GameObject* rate = rateOfMainPage.get()) {
        rate->set_active(!shown);
        rate->require<eng::ToolkitButton>().button_enabled = !shown;
    }
}

void ExitPopUp::start() {
    (*ExitPopBg).set_active(false);
    (*blackTexture).set_active(false);
    // Being static, the flag outlives the scene, so a false left behind is reset here.
    exitcheck = true;
}

void ExitPopUp::update() {
    eng::ScriptEngine& e = engine();
    if (!e.input.key_went_down(eng::Key::escape)) return;
    // The back key on the open panel answers it as No does, as a phone's dialogs do.
    if ((*ExitPopBg).active_self()) {
        NoButton();
        // Without this return the same press could reopen the panel it has just closed.
        return;
    }
    if (e.prefs.get("PolicyOff") != 100 || !exitcheck) return;
    eng::log::info("Exit Button Pressed");
    show_panel(true);
}

void ExitPopUp::click() {
    (*buttonAudioSource).require<eng::AudioSource>().play_one_shot(buttonClickSound);
}

void ExitPopUp::YesButton() {
    click();
    engine().quit();
}

void ExitPopUp::NoButton() {
    click();
    show_panel(false);
}

} // namespace game
