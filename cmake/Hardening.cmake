# SPDX-License-Identifier: GPL-3.0-or-later

# Every library the programs link lies in the system's own directories: the installed programs
# need no run path.
set(CMAKE_SKIP_INSTALL_RPATH ON)

# Debian's usual hardening for the normal build, as dpkg-buildflags gives it with hardening=+all:
# fortified string and memory functions, the strong stack protector, format checks, PIE, full
# RELRO and immediate binding. None of them touches floating-point code generation. The
# sanitizer and fuzz builds leave them out: _FORTIFY_SOURCE's checked functions bypass
# AddressSanitizer's interceptors.
if(NECK_SANITIZE OR NECK_FUZZ)
    return()
endif()

# _FORTIFY_SOURCE needs an optimising build; without one glibc warns and checks nothing.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>" -fstack-protector-strong
                    -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)
# Position-independent executables. Debian's compiler makes PIE code by default, and Qt's
# targets give -fPIC to whatever links them; a project-wide -fPIC would only make the Qt-free
# core slower (calls that could be inlined may then be interposed).
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
