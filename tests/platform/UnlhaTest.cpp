#include <gtest/gtest.h>

#include "platform/unlha/Unlha.h"

TEST(Unlha, AnswersFailureUntilTheArchiveWriterExists)
{
    char output[32];
    EXPECT_NE(Unlha(nullptr, "a -+ -r2 -d \"/tmp/game.lzh\" @/tmp/Response.lst", output, sizeof output), 0);
    EXPECT_EQ(std::string(output), std::string("L'archiveur LHA n'est pas encore disponible : aucune").substr(0, 31));
    EXPECT_NE(Unlha(nullptr, "a x y", nullptr, 0), 0);
}
