// caryo-cli: the headless companion of Caryo, for batch use and checks.
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: caryo-cli COMMAND [ARGS]\n");
        return argc < 2 ? 1 : 0;
    }
    std::fprintf(stderr, "caryo-cli: unknown command '%s' (see --help)\n", argv[1]);
    return 1;
}
