add_executable(bench_draw draw_bench.cpp)
target_link_libraries(bench_draw PRIVATE snapfit_engine benchmark::benchmark)
