#pragma once
// Assets that template fields name, found through Resources.
#include <memory>
#include <string>

namespace engine {
class AnimatorController;
}

namespace engine::templates {

// A controller by name: at the top of the resources ("Windows2"), else in their "Controllers" folder.
std::shared_ptr<AnimatorController> FindController(const std::string& name);

}  // namespace engine::templates
