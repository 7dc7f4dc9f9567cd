# Builds the distribution folder that setup installs from: setup and SETUP.INF at the top, the
# programs in bin/, the icon in share/, the help pages in share/help/.
# Run with -P and -DOUT= -DSETUP= -DVRX= -DVRX_CLI= -DCLI_SERIAL= -DCLI_PRINT= -DCLI_PRINT_GRAPH= -DICON= -DHELP_DIR= -DTEMPLATE= [-DSTRIP=].
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/bin ${OUT}/share/help)

set(total_bytes 0)
function(put from to)
  get_filename_component(dir ${to} DIRECTORY)
  file(COPY_FILE ${from} ${to})
  if(STRIP AND ARGN)
    execute_process(COMMAND ${STRIP} ${to} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${to}")
    endif()
  endif()
  file(SIZE ${to} bytes)
  math(EXPR sum "${total_bytes} + ${bytes}")
  set(total_bytes ${sum} PARENT_SCOPE)
endfunction()

put(${SETUP} ${OUT}/setup program)
set(total_bytes 0)  # setup itself is not installed
put(${VRX} ${OUT}/bin/vrx program)
put(${VRX_CLI} ${OUT}/bin/vrx-cli program)
# The serial port module, the PDF module and the graph printer that vrx-cli loads or runs from
# its own folder.
set(CLI_COMPANION_FILES "")
foreach(companion "${CLI_SERIAL}|Serial port module" "${CLI_PRINT}|PDF module" "${CLI_PRINT_GRAPH}|Graph printer")
  string(REPLACE "|" ";" companion "${companion}")
  list(GET companion 0 from)
  list(GET companion 1 title)
  get_filename_component(name ${from} NAME)
  put(${from} ${OUT}/bin/${name} program)
  string(APPEND CLI_COMPANION_FILES "${title},${name},1,1,N\n")
endforeach()
put(${ICON} ${OUT}/share/vorlix.png)

file(GLOB pages ${HELP_DIR}/*.html)
list(SORT pages)
set(HELP_FILES "")
foreach(page ${pages})
  get_filename_component(name ${page} NAME)
  # The page's title is shown while it is copied; a comma would split the [Files] line.
  file(STRINGS ${page} title_line REGEX "<title>" LIMIT_COUNT 1)
  string(REGEX REPLACE ".*<title>([^<]*)</title>.*" "\\1" title "${title_line}")
  string(REPLACE "," "" title "${title}")
  if(title STREQUAL "" OR title STREQUAL "${title_line}")
    set(title ${name})
  endif()
  put(${page} ${OUT}/share/help/${name})
  string(APPEND HELP_FILES "${title},${name},3,1,N\n")
endforeach()

# Kilobytes, rounded up, with a tenth more for the file system's own blocks.
math(EXPR SPACE_NEEDED "(${total_bytes} + 1023) / 1024 * 11 / 10")
if(SPACE_NEEDED GREATER 65535)
  message(FATAL_ERROR "the distribution needs ${SPACE_NEEDED}K, more than SETUP.INF can state")
endif()
# SETUP.INF lines end in carriage return and line feed.
file(READ ${TEMPLATE} inf)
string(CONFIGURE "${inf}" inf @ONLY)
string(REPLACE "\n" "\r\n" inf "${inf}")
file(WRITE ${OUT}/SETUP.INF "${inf}")
