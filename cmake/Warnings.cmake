# Every target of the project compiles with these warnings; third-party headers come in as
# system headers and stay quiet.
add_compile_options(-Wall -Wextra)
