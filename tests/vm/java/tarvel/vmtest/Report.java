package tarvel.vmtest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;

/** Appends what a test class saw to the file named by TARVEL_VMTEST_OUT (UTF-8). */
final class Report {
  private Report() {}

  static void write(String text) {
    String path = System.getenv("TARVEL_VMTEST_OUT");
    if (path == null || path.isEmpty()) {
      System.out.print(text);
      return;
    }
    try {
      Files.write(Paths.get(path), text.getBytes(StandardCharsets.UTF_8),
          StandardOpenOption.CREATE, StandardOpenOption.APPEND);
    } catch (IOException e) {
      throw new RuntimeException(e);
    }
  }
}
