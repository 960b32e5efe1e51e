package org.example.hello;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.time.LocalDateTime;

/**
 * The guide's hosted application. TarvelLauncher calls main with the profile's MainArgs
 * as the one argument: here the name of the configuration file. The application reads
 * its log file's name from that file (the same value the tray's Edit Logs opens), writes
 * a line to it and returns; the launcher then stays in the tray as its handle.
 */
public final class HelloApp {
    private HelloApp() {
    }

    public static void main(String[] args) throws IOException {
        String configFile = args.length > 0 ? args[0] : "hello.cfg";
        // The launcher has made its own folder the working directory.
        Path log = Paths.get(value(configFile, "log", "logs/hello.log"));
        if (log.getParent() != null) {
            Files.createDirectories(log.getParent());
        }
        String greeting = value(configFile, "greeting", "Hello");
        String line = LocalDateTime.now() + " " + greeting + " from HelloApp (Java "
                + System.getProperty("java.version") + ", hello.title=" + System.getProperty("hello.title")
                + ")" + System.lineSeparator();
        Files.write(log, line.getBytes(StandardCharsets.UTF_8), StandardOpenOption.CREATE,
                StandardOpenOption.APPEND);
    }

    /** A key of the [tarvel] section of an INI file (a simple reader: key=value lines). */
    private static String value(String file, String key, String fallback) throws IOException {
        boolean inSection = false;
        for (String raw : Files.readAllLines(Paths.get(file), StandardCharsets.UTF_8)) {
            String line = raw.trim();
            if (line.startsWith("[")) {
                inSection = line.equalsIgnoreCase("[tarvel]");
            } else if (inSection && line.contains("=")) {
                String name = line.substring(0, line.indexOf('=')).trim();
                if (name.equalsIgnoreCase(key)) {
                    return line.substring(line.indexOf('=') + 1).trim();
                }
            }
        }
        return fallback;
    }
}
