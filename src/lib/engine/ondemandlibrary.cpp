#include "engine/ondemandlibrary_p.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Tavimo::Internal {

void *OnDemandLibrary::symbol(const char *soname, const char *symbol)
{
    // dlopen counts its references: a library opened twice stays loaded once.
    void *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    return handle ? dlsym(handle, symbol) : nullptr;
}

} // namespace Tavimo::Internal

#ifdef TAVIMO_LOAD_ON_DEMAND

// The tables of the stubs written by cmake/ondemand-stubs.sh.
struct TavimoOnDemandSymbol
{
    const char *name;
    long library;
};

extern "C" {
__attribute__((visibility("hidden"))) extern void *tavimo_ondemand_slots[];
__attribute__((visibility("hidden"))) extern const TavimoOnDemandSymbol tavimo_ondemand_symbols[];
__attribute__((visibility("hidden"))) extern const char *const tavimo_ondemand_libraries[];
__attribute__((visibility("hidden"), used)) void *tavimo_ondemand_resolve(void **slot);
}

namespace {
// As many as cmake/ondemand-stubs.sh allows.
constexpr int maxLibraries = 16;
std::mutex handlesMutex;
void *handles[maxLibraries] = {};

[[noreturn]] void fail(const char *what, const char *name)
{
    // Like the dynamic loader's own refusal to start, only later: the library was
    // installed with the program and is gone.
    const char *reason = dlerror();
    std::fprintf(stderr, "tavimo: cannot load %s %s: %s\n", what, name, reason ? reason : "not found");
    std::abort();
}

void *handleOf(long library)
{
    std::lock_guard lock(handlesMutex);
    if (!handles[library]) {
        handles[library] = dlopen(tavimo_ondemand_libraries[library], RTLD_NOW | RTLD_LOCAL);
        if (!handles[library]) {
            fail("library", tavimo_ondemand_libraries[library]);
        }
    }
    return handles[library];
}
} // namespace

// Called by the trampoline on a stub's first call, with the address of its
// slot: the slot then holds the function, so later calls go straight to it.
void *tavimo_ondemand_resolve(void **slot)
{
    const TavimoOnDemandSymbol &entry = tavimo_ondemand_symbols[slot - tavimo_ondemand_slots];
    void *function = dlsym(handleOf(entry.library), entry.name);
    if (!function) {
        fail("symbol", entry.name);
    }
    __atomic_store_n(slot, function, __ATOMIC_RELEASE);
    return function;
}

// Entered by jump from a stub, with the stub's slot in r11 and the caller's
// arguments still in their registers: keeps those (and al, the vector count of
// variadic calls) across the lookup, then jumps to the function, which returns
// to the stub's caller.
asm(R"(
    .text
    .globl tavimo_ondemand_trampoline
    .hidden tavimo_ondemand_trampoline
    .type tavimo_ondemand_trampoline, @function
    .p2align 4
tavimo_ondemand_trampoline:
    .cfi_startproc
    pushq %rax
    .cfi_adjust_cfa_offset 8
    pushq %rdi
    .cfi_adjust_cfa_offset 8
    pushq %rsi
    .cfi_adjust_cfa_offset 8
    pushq %rdx
    .cfi_adjust_cfa_offset 8
    pushq %rcx
    .cfi_adjust_cfa_offset 8
    pushq %r8
    .cfi_adjust_cfa_offset 8
    pushq %r9
    .cfi_adjust_cfa_offset 8
    pushq %r11
    .cfi_adjust_cfa_offset 8
    subq $136, %rsp
    .cfi_adjust_cfa_offset 136
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movq %r11, %rdi
    call tavimo_ondemand_resolve
    movq %rax, 136(%rsp)
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $136, %rsp
    .cfi_adjust_cfa_offset -136
    popq %r11
    .cfi_adjust_cfa_offset -8
    popq %r9
    .cfi_adjust_cfa_offset -8
    popq %r8
    .cfi_adjust_cfa_offset -8
    popq %rcx
    .cfi_adjust_cfa_offset -8
    popq %rdx
    .cfi_adjust_cfa_offset -8
    popq %rsi
    .cfi_adjust_cfa_offset -8
    popq %rdi
    .cfi_adjust_cfa_offset -8
    popq %rax
    .cfi_adjust_cfa_offset -8
    jmp *%r11
    .cfi_endproc
    .size tavimo_ondemand_trampoline, .-tavimo_ondemand_trampoline
)");

#endif
