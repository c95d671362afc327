# Run by `cmake --install` after the programs are in place: marks the
# installed bin/ as a folder of ZAFolvi's own (the marker of
# updater/CartellaProgramma.h), so the installed copy can update itself.
# An update swaps that whole folder and removes the old one, so a folder that
# holds anything else, or the user's shared ~/.local/bin, is left unmarked
# (a marker from an earlier install goes): such a copy updates by installing
# it again, and nothing of other programs is ever lost.
set(cartella "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
set(contrassegno "${cartella}/.zafolvi-installazione")

file(GLOB altre LIST_DIRECTORIES true RELATIVE "${cartella}" "${cartella}/*")
list(REMOVE_ITEM altre zafolvi zafolvi-aggiorna .zafolvi-installazione)
file(REAL_PATH "${CMAKE_INSTALL_PREFIX}" prefisso)
file(REAL_PATH "$ENV{HOME}/.local" locale)

if(altre OR (DEFINED ENV{HOME} AND prefisso STREQUAL locale))
  file(REMOVE "${contrassegno}")
  message(STATUS "Not marked as an updatable install (the folder is shared): ${cartella}")
else()
  message(STATUS "Marking as an updatable install: ${cartella}")
  file(TOUCH "${contrassegno}")
endif()
