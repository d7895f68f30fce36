#pragma once

#include "engine/core/ResourceUpdateCallback.h"

#include <string>

namespace ParticleMesh
{
class Component;
}

// Replaces a particle system by a fresh load of its file when told that the file changed. The
// component it replaces owns it, so it never outlives that component.
class ParticleSystemReloader : public ResourceUpdateCallback
{
public:
    ParticleSystemReloader(ParticleMesh::Component& component, std::string path);

    // For the component's own file: a new system from the file joins the component's node, with the
    // old one's emission switch, and the old one is finished (its node deletes it at the next update).
    // When the file does not load, or the component is on no node, nothing changes.
    void reloadFile(const std::string& path) override;

    const std::string& getPath() const { return path; }

private:
    ParticleMesh::Component& component;
    const std::string path;
};
