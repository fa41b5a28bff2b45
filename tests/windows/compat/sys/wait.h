// The unit tests' one POSIX header, for Windows: std::system's status there is
// the program's exit code itself.
#pragma once
#define WIFEXITED(status) ((status) != -1)
#define WEXITSTATUS(status) (status)
