#include "engine/audio/audio_system.hpp"

#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"

namespace eng {

void AudioSystem::late_phase(float dt) {
    for (GameObject* o : engine_.all_objects()) {
        bool object_live = o->active_in_hierarchy() && !o->destroy_requested();
        for (AudioSource* s : o->get_all<AudioSource>()) {
            s->set_live(object_live && s->enabled());
            s->advance(dt);
            std::vector<std::string> shots = s->take_new_one_shots();
            if (output_) output_->mirror(*s, shots);
        }
    }
    if (output_) output_->end_frame();
}

} // namespace eng
