#pragma once
namespace engine {
// Sends Bullet's allocations to pooled small blocks, so that colliders switched off and on
// (pooled bullets), proxies and tree nodes reuse memory instead of asking the heap every
// frame. Called once, before Bullet allocates anything; later calls do nothing.
void useBulletBlockPool();
}  // namespace engine
