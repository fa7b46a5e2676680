#pragma once

// The game's language. Only English (0) exists; init() is kept so that the start-up sequence names the
// language it loads content for.
class Languages {
public:
    static Languages* getInstance();

    void init(int language);

private:
    Languages() = default;
};
