add_executable(bench_draw draw_bench.cpp)
target_link_libraries(bench_draw PRIVATE snapfit_engine benchmark::benchmark)
add_executable(bench_render render_bench.cpp)
target_link_libraries(bench_render PRIVATE snapfit_engine_sdl snapfit_demo benchmark::benchmark)
