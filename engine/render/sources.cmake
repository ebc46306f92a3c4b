list(APPEND ENGINE_SOURCES render/Color.cpp render/Camera.cpp)
list(APPEND ENGINE_SOURCES
  render/Affine2D.cpp render/SpriteRenderer.cpp render/WorldPass.cpp render/DrawList.cpp
  render/ParticleSystem.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/render_test.cpp)
list(APPEND ENGINE_SOURCES render/Pulse.cpp)
