/* Whether this machine runs 32-bit x86 code: the 64-bit process switches to a 32-bit code
   segment with a far return, runs two instructions there and comes back. The segment is the
   one Wine's WoW64 mode runs 32-bit programs in (selector 0x23), or with an argument a local
   descriptor made by modify_ldt (a check of the probe itself under an emulator, which has no
   0x23). Some virtual machines' kernels offer no 32-bit code segment at all: the switch then
   faults. Exit code 0 when the code ran, 1 when it did not. */
#include <asm/ldt.h>
#include <signal.h>
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

/* In memory, not in registers: 64-bit registers do not survive the 32-bit code whole. */
uint64_t saved_stack, low_stack, code_selector, low_code;
uint32_t result;

static void Faulted(int signal_number) {
  (void)signal_number;
  _exit(1);
}

int main(int argc, char** argv) {
  (void)argv;
  uint64_t selector = 0x23;
  if (argc > 1) {
    struct user_desc code = {0};
    code.limit = 0xfffff;
    code.seg_32bit = 1;
    code.contents = 2; /* code */
    code.limit_in_pages = 1;
    code.useable = 1;
    if (syscall(SYS_modify_ldt, 1, &code, sizeof code) != 0) return 1;
    selector = 0x7; /* entry 0 of the local table, user privilege */
  }
  signal(SIGSEGV, Faulted);
  signal(SIGBUS, Faulted);
  signal(SIGILL, Faulted);
  /* Code and stack below 4 GiB, where 32-bit code can address them. */
  unsigned char* low = mmap((void*)0x200000, 8192, PROT_READ | PROT_WRITE | PROT_EXEC,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
  if (low == MAP_FAILED) return 1;
  /* mov eax, 32; lret: back through the 32-bit far pointer on the stack */
  const unsigned char code[] = {0xb8, 32, 0, 0, 0, 0xcb};
  memcpy(low, code, sizeof code);
  low_stack = (uint64_t)(uintptr_t)(low + 8000);
  code_selector = selector;
  low_code = (uint64_t)(uintptr_t)low;
  __asm__ volatile(
      "movq %%rsp, saved_stack(%%rip)\n"
      "movq low_stack(%%rip), %%rsp\n"
      "leaq 1f(%%rip), %%rax\n"
      "subq $8, %%rsp\n"
      "movl $0x33, 4(%%rsp)\n" /* the 64-bit code segment to come back to */
      "movl %%eax, (%%rsp)\n"
      "pushq code_selector(%%rip)\n"
      "pushq low_code(%%rip)\n"
      "lretq\n"
      "1:\n"
      "movq saved_stack(%%rip), %%rsp\n"
      "movl %%eax, result(%%rip)\n"
      :
      :
      : "rax", "rbx", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11", "r12", "r13", "r14",
        "r15", "memory", "cc");
  return result == 32 ? 0 : 1;
}
