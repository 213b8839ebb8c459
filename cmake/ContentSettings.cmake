# Content build settings, read by both the packer (tools/packer) and the game (game/startup).
#
# GAME_TABLE_KEY: the key of the enciphered configuration tables. Its default lives here, in the build
# configuration, not in any source file; override it per build with -DGAME_TABLE_KEY=... It is never printed and
# never put on a command line: the packer reads it from a file, the game from a private generated header.
set(GAME_TABLE_KEY "S5dhjr8cCqPuP9GXAasdlcrcvFjC7L" CACHE STRING
  "Key of the enciphered configuration tables: 30 ASCII letters and digits")
mark_as_advanced(GAME_TABLE_KEY)
if(NOT GAME_TABLE_KEY MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "GAME_TABLE_KEY must be ASCII letters and digits only")
endif()
string(LENGTH "${GAME_TABLE_KEY}" game_table_key_length)
if(NOT game_table_key_length EQUAL 30)
  message(FATAL_ERROR "GAME_TABLE_KEY must be 30 characters long")
endif()
unset(game_table_key_length)

set(GAME_CONTENT_VERSION "1.0.0" CACHE STRING "Version written into the built-in bundle manifest")
set(GAME_STREAMING_ASSETS_DIR "${CMAKE_BINARY_DIR}/StreamingAssets" CACHE INTERNAL "Built-in content of this build")

# GAME_RELEASE: a player's build. It builds, links and packs none of the testers' tools: no developer panel
# (module 6) and its commands, no developer server address and no packaged test saves (content/developer,
# content/testsaves); the boot component's Release flag is on, so the log passes only errors.
option(GAME_RELEASE "A release build: no developer panel, commands, server address or test saves" OFF)
