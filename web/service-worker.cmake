# Writes the page's service worker for this build: its cache is named after a digest of every
# file it keeps, so a new build gets a new cache. Run by web/CMakeLists.txt after the link:
#   cmake -DIN=sw.js.in -DOUT=build/web/sw.js -DDIR=build/web -DFILES=index.html,twirqs.js,... -P
string(REPLACE "," ";" FILES "${FILES}")
set(digest "")
set(list "")
foreach(f ${FILES})
  file(SHA256 "${DIR}/${f}" h)
  string(APPEND digest "${h}")
  if(f STREQUAL "index.html")
    string(APPEND list "'./', ")
  endif()
  string(APPEND list "'${f}', ")
endforeach()
string(SHA256 build "${digest}")
string(SUBSTRING "${build}" 0 16 BUILD)
string(REGEX REPLACE ", $" "" FILES "${list}")
configure_file("${IN}" "${OUT}" @ONLY)
