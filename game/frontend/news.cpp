/*
 * Plays the news flash on fixed timers and two flags that update polls. The typing and the lips
 * run as separate routines and do not wait for each other or for the sound. StopSound holds until
 * the news sound is first found silent, which brings back the music and the next button. NextScene
 * sets isOk, and from then on the curtain advances each frame until it reports its end and the
 * next scene is requested.
 */
#include "game/frontend/news.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

namespace game {
namespace {
eng::Animator& lips_animator() {
    return named("lips2").require<eng::Animator>();
}

} // namespace

void News::describe(eng::TypeInfo<News>& t) {
    t.state("isOk", &News::isOk)
        .field("Fill", &News::Fill)
        .field("bar", &News::bar)
        .state("StopSound", &News::StopSound)
        .field("MyAutoType", &News::MyAutoType)
        .method<&News::NextScene>("NextScene")
        .reaches<eng::AudioSource>("BgSound")
        .reaches<eng::AudioSource>("MyBreakingNews")
        .reaches<eng::UiText>("NewsText")
        .reaches<eng::Animator, eng::SpriteRenderer>("lips2")
        .reaches(next_button_reaches());
}

void News::awake() {
    named("BgSound").require<eng::AudioSource>().pause();
}

void News::start() {
    set_camera_aspect();
    StopSound = true;
    (*Fill).set_active(false);
    curtain_start(*bar);
    eng::GameObject& next = named("NextBtn");
    next.require<eng::UiButton>().interactable = false;
    next.require<eng::Animator>().set_enabled(false);
    lips_animator().set_enabled(false);
    named("MyBreakingNews").require<eng::AudioSource>().play();
    start_routine(TextShow());
    start_routine(SpeakAnim());
}

void News::update() {
    keep_landscape();
    // The sound stays silent after its end, so without clearing StopSound the music would be
    // restarted and another reveal begun on every frame. The sound is started in start, ahead of
    // this check.
    if (!named("MyBreakingNews").require<eng::AudioSource>().is_playing() && StopSound) {
        named("BgSound").require<eng::AudioSource>().play();
        start_routine(next_button_reveal());
        eng::log::info("ok");
        StopSound = false;
    }
    // The order of the test matters: curtain_frame must not run before the press has set isOk.
    // Clearing the flag afterwards keeps the ad and the load to one request.
    if (isOk && curtain_frame(*bar)) {
        request_fullscreen_ad();
        engine().load_scene_async(scene::boarding);
        isOk = false;
    }
}

eng::Routine News::TextShow() {
    co_await eng::wait_seconds(2);
    // A character at a time, so that no frame shows half of one.
    const std::string headline = MyAutoType;
    for (const eng::Utf8Character& letter : eng::utf8_characters(headline)) {
        // Appended to what the text shows now, never replacing it.
        named("NewsText").require<eng::UiText>().text += letter.bytes;
        // The default headline has 79 characters, so typing it takes at least 0.79 seconds after
        // the opening two.
        co_await eng::wait_seconds(0.01f);
    }
}

// The lips move from 5.3 to 21.3 seconds after the start; a news sound of another length needs new
// numbers here.
eng::Routine News::SpeakAnim() {
    co_await eng::wait_seconds(5.3f);
    lips_animator().set_enabled(true);
    co_await eng::wait_seconds(16);
    lips_animator().set_enabled(false);
    // Set outright, so that the mouth ends on this picture whatever frame the animation had
    // reached.
    named("lips2").require<eng::SpriteRenderer>().image = "News/lips2";
}

void News::NextScene() {
    eng::GameObject& next = named("NextBtn");
    next.require<eng::UiButton>().set_enabled(false);
    isOk = true;
    (*Fill).set_active(true);
}

} // namespace game
