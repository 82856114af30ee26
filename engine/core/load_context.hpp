#pragma once
// State of one scene-file load: where in the file we are (for error messages) and the object
// references that are resolved in one pass once every object exists.

#include "engine/core/object_ref.hpp"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

/// A scene file that cannot be used; the message names the file, the object and the field.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LoadContext {
  public:
    explicit LoadContext(std::string file)
        : file_(std::move(file)) {}

    std::string object_path;
    std::string field;
    /// The template being built, if any: "./" references resolve below it.
    GameObject* template_root = nullptr;
    /// How many objects deep the loader is below the root object.
    int object_depth = 0;

    /// Throws a SceneError naming the file, the object and the field.
    [[noreturn]] void fail(const std::string& what) const;

    /// Resolves `target` to the object at `path` ("Canvas/PlayBtn"; "./Beam" below the
    /// template being built) or to the template of that name once every object exists.
    void defer(ObjectRef* target, std::string path, bool is_template);

    /// Counts one more of `what` in the scene's world, which may hold at most `most` of them;
    /// check_counts fails the load past that, naming the count and the limit.
    void count(const std::string& what, int most) {
        Count& c = counts_[what];
        ++c.n;
        c.most = most;
    }
    /// Once every object is built: fails if a count is past its limit.
    void check_counts() const;

    struct Pending {
        ObjectRef* target;
        std::string path;
        bool is_template;
        std::string object_path;
        std::string field;
        GameObject* template_root;
    };
    const std::vector<Pending>& pending() const { return pending_; }
    /// Whether `target` is waiting to be resolved (the file gave it a reference, not null).
    bool deferred(const ObjectRef* target) const {
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
            if (it->target == target) return true;
        return false;
    }

  private:
    struct Count {
        int n = 0, most = 0;
    };
    std::string file_;
    std::vector<Pending> pending_;
    std::map<std::string, Count> counts_;
};

} // namespace eng
