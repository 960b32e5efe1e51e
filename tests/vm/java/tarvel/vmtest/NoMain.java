package tarvel.vmtest;

/** Has a static method with main's parameters, but not named main. */
public class NoMain {
  public static void start(String[] args) {}
}
