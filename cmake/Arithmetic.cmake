# voltaro_exact_arithmetic(TARGET): the figures depend on every extended
# operation happening as written: no fused multiply-add, no reassociation.
# Only code that computes figures needs it: the core, and whatever compiles the
# core's sources again (the fuzzer). The core's headers do no arithmetic, so
# the flags stay with the targets that compile its .cpp files.
function(voltaro_exact_arithmetic target)
    target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()
