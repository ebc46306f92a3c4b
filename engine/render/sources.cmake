# engine/render: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  render/Color.cpp
  render/Camera.cpp
  render/Affine2D.cpp
  render/SpriteRenderer.cpp
  render/WorldPass.cpp
  render/DrawList.cpp
  render/ParticleSystem.cpp
  render/Pulse.cpp
  render/ArtPrefetch.cpp
)
