#include <gtest/gtest.h>

#include <QCoreApplication>

// The server tests need a QCoreApplication for the server's thread and sockets.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
