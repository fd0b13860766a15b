# The browser build's libraries. SDL2, Bullet and Recast/Detour are the versions Debian ships, compiled
# for the browser by scripts/web into RF_WEB_DEPS; the header-only ones come from Debian's headers, each
# through a folder of its own, so no other system header can reach the browser build.
set(RF_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps/install CACHE PATH "The browser build's compiled libraries")
if(NOT EXISTS ${RF_WEB_DEPS}/lib/libSDL2.a)
    message(FATAL_ERROR "No browser libraries in ${RF_WEB_DEPS}: scripts/web builds them")
endif()
if(RF_DEV_TOOLS)
    message(FATAL_ERROR "The browser build has no Dear ImGui: configure it with -DRF_DEV_TOOLS=OFF")
endif()

# Our code throws and catches (content errors, saves). Clang 14 warns that the coroutines it finds in
# <experimental/coroutine> (platform/core/Coroutine.h) will move; they are the only ones its libc++ has.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

set(rf_web_headers ${CMAKE_BINARY_DIR}/third-party)
file(MAKE_DIRECTORY ${rf_web_headers})
foreach(dir nlohmann spdlog fmt stb)
    file(CREATE_LINK /usr/include/${dir} ${rf_web_headers}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${rf_web_headers})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${rf_web_headers})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
# Without SPDLOG_COMPILED_LIB spdlog is header-only; Debian's configuration has it use fmt's headers.
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
add_library(rf_web::stb INTERFACE IMPORTED)
target_include_directories(rf_web::stb INTERFACE ${rf_web_headers}/stb)

add_library(rf_web::sdl2 INTERFACE IMPORTED)
target_include_directories(rf_web::sdl2 INTERFACE ${RF_WEB_DEPS}/include/SDL2)
target_link_libraries(rf_web::sdl2 INTERFACE ${RF_WEB_DEPS}/lib/libSDL2.a)
add_library(rf_web::bullet INTERFACE IMPORTED)
target_include_directories(rf_web::bullet INTERFACE ${RF_WEB_DEPS}/include/bullet)
target_link_libraries(rf_web::bullet INTERFACE ${RF_WEB_DEPS}/lib/libBulletDynamics.a
    ${RF_WEB_DEPS}/lib/libBulletCollision.a ${RF_WEB_DEPS}/lib/libLinearMath.a)
add_library(rf_web::recast INTERFACE IMPORTED)
target_include_directories(rf_web::recast INTERFACE ${RF_WEB_DEPS}/include)
target_link_libraries(rf_web::recast INTERFACE ${RF_WEB_DEPS}/lib/libDetour.a ${RF_WEB_DEPS}/lib/libRecast.a)
