# Writes a C++ source holding the default lock pictures as byte arrays.
function(embed_bytes path symbol out_var)
  file(READ ${path} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(${out_var} "extern const unsigned char ${symbol}[] = {${bytes}};\nextern const unsigned long ${symbol}Size = sizeof(${symbol});\n" PARENT_SCOPE)
endfunction()
embed_bytes(${LOCKFULL} kDefaultLockFull full)
embed_bytes(${LOCKTHUMB} kDefaultLockThumb thumb)
file(WRITE ${OUTPUT} "// Generated from tools/pack/assets; do not edit.\nnamespace velmorax {\n${full}${thumb}}\n")
