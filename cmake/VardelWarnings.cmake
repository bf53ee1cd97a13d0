# Warnings for the project's own targets (not for third-party headers).
function(vardel_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive-)
    if(VARDEL_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                             -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
    # With the sanitizers' instrumentation, GCC's flow analysis at -O1 sees uninitialised
    # reads inside the standard library's std::function and std::regex that are not
    # there. The optimised native and MinGW builds keep the warning.
    if(VARDEL_SANITIZE OR VARDEL_SANITIZE_THREAD)
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    if(VARDEL_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
