package org.tarvel.demo;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;
import java.util.Locale;

/**
 * The demo's hosted application. Its one argument is the path of its configuration
 * file; the section "tarvel" of that file names the log file ("log") and the seconds
 * between two heartbeat lines ("heartbeat"). Relative paths resolve against the working
 * directory, which the launcher has made its own directory.
 *
 * main writes a start line to the log and to standard output, starts a heartbeat
 * thread and returns; the thread is not a daemon and writes to the log until the
 * launcher's process ends.
 */
public final class DemoApp {
    private static final DateTimeFormatter TIME = DateTimeFormatter.ofPattern("yyyy-MM-dd HH:mm:ss");

    private DemoApp() {
    }

    public static void main(String[] args) throws IOException {
        String configFile = args.length > 0 ? args[0] : "demo.cfg";
        String logName = readTarvelValue(configFile, "log", "logs/demo.log");
        long seconds = parseSeconds(readTarvelValue(configFile, "heartbeat", "5"));
        Path log = Paths.get(logName);
        if (log.getParent() != null) {
            Files.createDirectories(log.getParent());
        }
        String started = "DemoApp started in " + System.getProperty("user.dir")
                + " with configuration " + configFile + " (Java " + System.getProperty("java.version") + ")";
        append(log, started);
        System.out.println(started);
        System.out.flush();

        Thread heartbeat = new Thread(() -> beat(log, seconds), "demo-heartbeat");
        heartbeat.setDaemon(false);
        heartbeat.start();
    }

    private static void beat(Path log, long seconds) {
        long count = 0;
        while (true) {
            try {
                Thread.sleep(seconds * 1000L);
            } catch (InterruptedException e) {
                return;
            }
            count++;
            try {
                append(log, "heartbeat " + count);
            } catch (IOException e) {
                return;
            }
        }
    }

    private static synchronized void append(Path log, String line) throws IOException {
        try (PrintWriter out = new PrintWriter(Files.newBufferedWriter(log, StandardCharsets.UTF_8,
                StandardOpenOption.CREATE, StandardOpenOption.APPEND))) {
            out.println(LocalDateTime.now().format(TIME) + " " + line);
        }
    }

    private static long parseSeconds(String text) {
        try {
            long value = Long.parseLong(text.trim());
            return value > 0 ? value : 5;
        } catch (NumberFormatException e) {
            return 5;
        }
    }

    /** The value of `key` in section [tarvel] of an INI file, or `fallback`. */
    static String readTarvelValue(String file, String key, String fallback) {
        try (BufferedReader in = Files.newBufferedReader(Paths.get(file), StandardCharsets.UTF_8)) {
            boolean inSection = false;
            String line;
            while ((line = in.readLine()) != null) {
                line = line.trim();
                if (line.isEmpty() || line.startsWith(";")) {
                    continue;
                }
                if (line.startsWith("[") && line.contains("]")) {
                    String name = line.substring(1, line.lastIndexOf(']')).trim();
                    inSection = name.toLowerCase(Locale.ROOT).equals("tarvel");
                    continue;
                }
                int eq = line.indexOf('=');
                if (inSection && eq > 0 && line.substring(0, eq).trim().equalsIgnoreCase(key)) {
                    return line.substring(eq + 1).trim();
                }
            }
        } catch (IOException e) {
            // No configuration: the defaults.
        }
        return fallback;
    }
}
