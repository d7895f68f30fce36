#pragma once

#include <string>

class ParticleLayout;
namespace ParticleMesh
{
class Component;
}

// Compiles a checked layout into a new particle component (owned by the caller): the emitter, the
// material and sliced texture of the layout's constructor block, and the mesh chain that draws the
// particles. Material and texture paths are names in the mounted tree (a path's extension is
// dropped); a name that loads nothing gives the manager's default. A constructor block of another
// kind raises std::bad_cast; links that cannot be compiled raise what the emitter's compilation raises.
ParticleMesh::Component* compileParticleSystem(const ParticleLayout& layout);

// The resource name of a path written in a layout file: the path up to the last '.' of its file name.
std::string particleResourceName(const std::string& path);
