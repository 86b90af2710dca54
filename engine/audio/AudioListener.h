#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The ears of the scene: positioned sources are heard from this component's transform (usually the
/// camera's). The listener enabled last is the one heard; with none, sources are heard from the origin.
class AudioListener final : public Component {
public:
    /// The listener heard now, or null.
    static AudioListener* Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
