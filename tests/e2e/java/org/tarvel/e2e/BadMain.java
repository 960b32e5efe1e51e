package org.tarvel.e2e;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Hosted mains that misbehave, for the end-to-end tests of bad input. The one argument
 * picks the way: "throw" ends main with an exception, "exit" ends the process with status
 * 3, "hang" never returns. Each first writes bad-main-started.txt into the working
 * directory.
 */
public final class BadMain {
    private BadMain() {
    }

    public static void main(String[] args) throws IOException, InterruptedException {
        String way = args.length > 0 ? args[0] : "";
        Files.write(Paths.get("bad-main-started.txt"), (way + "\n").getBytes(StandardCharsets.UTF_8));
        switch (way) {
            case "throw":
                throw new IllegalStateException("the hosted main fails");
            case "exit":
                System.exit(3);
                break;
            case "hang":
                while (true) {
                    Thread.sleep(1000);
                }
            default:
                break;
        }
    }
}
