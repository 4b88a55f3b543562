#include <cstdio>

int main() {
    std::puts("chat_romance: engine not built yet");
    return 0;
}
