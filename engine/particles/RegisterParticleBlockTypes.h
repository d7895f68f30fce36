#pragma once

// Fills the six block-type registries in their fixed order. Runs once; later calls do nothing.
// Registry lookups call it themselves, so no start-up step depends on it.
void registerParticleBlockTypes();
