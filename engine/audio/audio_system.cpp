#include "engine/audio/audio_system.hpp"

#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"

namespace eng {

void AudioSystem::late_phase(float dt) {
    for (AudioSource* s : engine_.all_of<AudioSource>()) {
        if (s->removed()) continue;
        const GameObject& o = s->object();
        s->set_live(o.active_in_hierarchy() && !o.destroy_requested() && s->enabled());
        s->advance(dt);
        std::vector<std::string> shots = s->take_new_one_shots();
        if (output_) output_->mirror(*s, shots);
    }
    if (!output_) return;
    output_->end_frame();
    // The sounds of a scene left behind go with it; what still sounds stays.
    if (engine_.scene_index() != scene_index_) {
        scene_index_ = engine_.scene_index();
        output_->forget_silent_clips();
    }
}

} // namespace eng
