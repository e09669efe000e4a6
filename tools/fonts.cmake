# The font generator: turns the system's console fonts and Hershey stroke fonts into the
# C++ tables the graphics library links in (src/render/graph/CMakeLists.txt runs it).
find_package(ZLIB REQUIRED)
add_executable(make_fonts ${CMAKE_CURRENT_LIST_DIR}/make_fonts.cpp)
target_include_directories(make_fonts PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(make_fonts PRIVATE ZLIB::ZLIB)

# Where the font packages put their files (hershey-fonts-data, console-setup-linux,
# console-data).
set(PARETO_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Folder of the Hershey .jhf fonts")
set(PARETO_CONSOLE_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder of the console .psf.gz fonts")
