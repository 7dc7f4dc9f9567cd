# SETUP.INF reader of the setup program.
add_executable(setup_inf_fuzz setup_inf_fuzz.cpp)
target_compile_options(setup_inf_fuzz PRIVATE -fsanitize=fuzzer)
target_link_options(setup_inf_fuzz PRIVATE -fsanitize=fuzzer)
target_link_libraries(setup_inf_fuzz PRIVATE vrxcore)
